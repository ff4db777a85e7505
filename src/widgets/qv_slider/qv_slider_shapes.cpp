#include "widgets/qv_slider/qv_slider_shapes.h"

#include <QPainterPath>

void QvSliderThumbShape::paint(QPainter &painter, const QPointF &center) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(discColor);
    painter.drawEllipse(center, radius, radius);
    painter.setPen(QPen(ringColor, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(center, radius, radius);
    painter.restore();
}

QRectF QvRoundedRectSliderTrackShape::preferredRect(const QRectF &bounds, qreal trackHeight,
                                                    qreal thumbWidth, qreal overlayWidth)
{
    const qreal side = qMax(thumbWidth, overlayWidth) / 2;
    return QRectF(bounds.left() + side, bounds.center().y() - trackHeight / 2,
                  qMax<qreal>(0, bounds.width() - 2 * side), trackHeight);
}

static QPainterPath halfRounded(const QRectF &r, qreal radius, bool roundLeft)
{
    QPainterPath path;
    if (r.width() <= 0)
        return path;
    const qreal d = qMin(2 * radius, r.width() * 2);
    QPainterPath rounded;
    rounded.addRoundedRect(r, radius, radius);
    // Square off the side that meets the other segment.
    QPainterPath square;
    const qreal half = qMin(d / 2, r.width());
    if (roundLeft)
        square.addRect(QRectF(r.right() - half, r.top(), half, r.height()));
    else
        square.addRect(QRectF(r.left(), r.top(), half, r.height()));
    return rounded.united(square);
}

void QvRoundedRectSliderTrackShape::paint(QPainter &painter, const QRectF &track, qreal thumbX,
                                          const QColor &active, const QColor &inactive,
                                          bool rightToLeft) const
{
    if (!(track.height() > 0))
        return;
    const qreal radius = track.height() / 2;
    const qreal x = qBound(track.left(), thumbX, track.right());
    const QRectF left(track.left(), track.top(), x - track.left(), track.height());
    const QRectF right(x, track.top(), track.right() - x, track.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillPath(halfRounded(left, radius, true), rightToLeft ? inactive : active);
    painter.fillPath(halfRounded(right, radius, false), rightToLeft ? active : inactive);
    painter.restore();
}

void QvTickSliderTrackShape::paintTicks(QPainter &painter, const QRectF &track) const
{
    if (divisions <= 0)
        return;
    const qreal reach = track.height() / 2 + tickExtent;
    const qreal cy = track.center().y();
    painter.save();
    painter.setPen(QPen(tickColor, 1));
    for (int i = 0; i <= divisions; ++i) {
        const qreal x = track.left() + i * (track.right() - track.left()) / divisions;
        painter.drawLine(QPointF(x, cy - reach), QPointF(x, cy + reach));
    }
    painter.restore();
}
