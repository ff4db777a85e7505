#include "features/main/main_rail_row.h"

#include "widgets/qv_theme/qv_base_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

MainRailRow::MainRailRow(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{}

QFont MainRailRow::paintSelection(QPainter &painter, const QvBaseTheme &colors, bool selected,
                                  int verticalInset, int fontPixelSize) const
{
    if (selected) {
        QColor back = colors.theme;
        back.setAlphaF(0.16);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(8, verticalInset, -8, -verticalInset), 6, 6);
        painter.fillPath(path, back);
    }
    QFont font = painter.font();
    font.setPixelSize(fontPixelSize);
    font.setBold(selected);
    painter.setFont(font);
    painter.setPen(selected ? colors.theme : colors.text33);
    return font;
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
