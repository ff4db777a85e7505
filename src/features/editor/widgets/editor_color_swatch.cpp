#include "features/editor/widgets/editor_color_swatch.h"

#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>

EditorColorSwatch::EditorColorSwatch(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void EditorColorSwatch::setColor(std::optional<QColor> color)
{
    m_color = color;
    update();
}

void EditorColorSwatch::setOnTapUp(std::function<void(QPointF)> onTapUp)
{
    m_onTapUp = std::move(onTapUp);
}

void EditorColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QvThemeUtils::getColors(this).borderCC, 1));
    p.setBrush(m_color ? QBrush(*m_color) : QBrush(Qt::transparent));
    p.drawRoundedRect(box, 3, 3);
}

void EditorColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (m_onTapUp)
        m_onTapUp(mapTo(window(), event->position()));
}
