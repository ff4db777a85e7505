#include "widgets/qv_geometry.h"

Q_DECLARE_METATYPE(Position)

namespace {
const char *const kFlex = "_qvFlex";
const char *const kPosition = "_qvPosition";
} // namespace

void QvLayoutProps::setFlex(QWidget *widget, int flex)
{
    widget->setProperty(kFlex, flex);
}

int QvLayoutProps::flex(const QWidget *widget)
{
    return widget->property(kFlex).toInt();
}

void QvLayoutProps::setPosition(QWidget *widget, const std::optional<Position> &position)
{
    widget->setProperty(kPosition, position ? QVariant::fromValue(*position) : QVariant());
    if (QWidget *parent = widget->parentWidget())
        parent->updateGeometry();
}

std::optional<Position> QvLayoutProps::position(const QWidget *widget)
{
    const QVariant value = widget->property(kPosition);
    if (!value.isValid())
        return std::nullopt;
    return value.value<Position>();
}

QPointF qvWindowPosition(const QWidget *widget, const QPointF &local)
{
    const QWidget *window = widget->window();
    return QPointF(widget->mapTo(window, local.toPoint())) + (local - local.toPoint());
}
