#include "widgets/qv_color_picker/qv_color_area.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
constexpr double radius = 8;
constexpr double thumbRadius = 7;
} // namespace

QvColorArea::QvColorArea(Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setCursor(Qt::CrossCursor);
}

void QvColorArea::setColor(const HsvColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void QvColorArea::setOnChanged(std::function<void(const HsvColor &)> onChanged)
{
    m_onChanged = std::move(onChanged);
}

QRectF QvColorArea::area() const
{
    return QRectF(rect());
}

HsvColor QvColorArea::colorAt(QPointF point) const
{
    const QRectF r = area();
    const double x = std::clamp((point.x() - r.left()) / qMax(1.0, r.width()), 0.0, 1.0);
    const double y = std::clamp((point.y() - r.top()) / qMax(1.0, r.height()), 0.0, 1.0);
    HsvColor out = m_color;
    if (m_kind == Kind::hue) {
        out.hue = x * 360.0;
    } else {
        out.saturation = x;
        out.value = 1.0 - y;
    }
    return out;
}

void QvColorArea::pick(QPointF point)
{
    const HsvColor next = colorAt(point);
    if (next == m_color)
        return;
    m_color = next;
    update();
    if (m_onChanged)
        m_onChanged(m_color);
}

void QvColorArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pick(event->position());
}

void QvColorArea::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        pick(event->position());
}

void QvColorArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = area();
    QPainterPath clip;
    clip.addRoundedRect(r, m_kind == Kind::hue ? r.height() / 2 : radius,
                        m_kind == Kind::hue ? r.height() / 2 : radius);
    p.setClipPath(clip);
    QPointF thumb;
    if (m_kind == Kind::hue) {
        QLinearGradient hues(r.topLeft(), r.topRight());
        for (int i = 0; i <= 6; ++i)
            hues.setColorAt(i / 6.0, QColor::fromHsvF(qMin(i / 6.0, 0.9999), 1, 1));
        p.fillRect(r, hues);
        thumb = QPointF(r.left() + m_color.hue / 360.0 * r.width(), r.center().y());
    } else {
        QLinearGradient saturation(r.topLeft(), r.topRight());
        saturation.setColorAt(0, Qt::white);
        saturation.setColorAt(1, QColor::fromHsvF(qMin(m_color.hue / 360.0, 0.9999), 1, 1));
        p.fillRect(r, saturation);
        QLinearGradient value(r.topLeft(), r.bottomLeft());
        value.setColorAt(0, QColor(0, 0, 0, 0));
        value.setColorAt(1, Qt::black);
        p.fillRect(r, value);
        thumb = QPointF(r.left() + m_color.saturation * r.width(),
                        r.top() + (1 - m_color.value) * r.height());
    }
    p.setClipping(false);
    // The thumb is a ring, not filled with the colour, so it shows on every colour.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 90), 3));
    p.drawEllipse(thumb, thumbRadius, thumbRadius);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(thumb, thumbRadius, thumbRadius);
}
