#include "fix_qv/fix_ime_position.h"

#include <QWidget>
#include <cmath>

namespace {
std::optional<QPointF> &last()
{
    static std::optional<QPointF> position;
    return position;
}
} // namespace

NativeChannel::Arguments FixImePosition::message(QPointF position, qreal lineHeight,
                                                 qreal devicePixelRatio)
{
    auto physical = [devicePixelRatio](qreal logical) {
        return QVariant(static_cast<int>(std::trunc(logical * devicePixelRatio)));
    };
    return {{QStringLiteral("x"), physical(position.x())},
            {QStringLiteral("y"), physical(position.y())},
            {QStringLiteral("lineHeight"), physical(lineHeight)}};
}

bool FixImePosition::report(QPointF position, qreal lineHeight, qreal devicePixelRatio)
{
    if (std::isnan(position.x()) || std::isnan(position.y()))
        return false;
    if (last() && *last() == position)
        return false;
    last() = position;
    NativeChannel::instance().invokeMethod(method(),
                                           message(position, lineHeight, devicePixelRatio));
    return true;
}

bool FixImePosition::reportCaret(const QWidget *field, const QRectF &caretRect, qreal lineHeight)
{
    if (!field || !field->window())
        return false;
    const QWidget *window = field->window();
    // Exact fractional mapping: widget offsets are integers, the caret's may not be.
    const QPointF offset = field->mapTo(window, QPoint(0, 0));
    return report(caretRect.topLeft() + offset, lineHeight, field->devicePixelRatioF());
}

std::optional<QPointF> FixImePosition::lastPosition()
{
    return last();
}

void FixImePosition::reset()
{
    last().reset();
}
