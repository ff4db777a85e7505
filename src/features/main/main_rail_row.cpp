#include "features/main/main_rail_row.h"

#include "widgets/qv_theme/qv_base_theme.h"
#include "widgets/qv_theme/qv_theme_settings.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

MainRailRow::MainRailRow(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    QvThemeSettings::watchTextScale(this, [this] { update(); });
}

QFont MainRailRow::labelFontOf(qreal pixelSize, bool selected) const
{
    QFont font = this->font();
    font.setPixelSize(qRound(pixelSize * QvThemeSettings::textScale()));
    font.setBold(selected);
    return font;
}

void MainRailRow::paintSelection(QPainter &painter, const QvBaseTheme &colors, bool selected,
                                 int verticalInset, const QFont &font) const
{
    if (selected) {
        QColor back = colors.theme;
        back.setAlphaF(0.16);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(8, verticalInset, -8, -verticalInset), 6, 6);
        painter.fillPath(path, back);
    }
    painter.setFont(font);
    painter.setPen(selected ? colors.theme : colors.text33);
}

void MainRailRow::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void MainRailRow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tap && m_onTap)
        m_onTap();
}
