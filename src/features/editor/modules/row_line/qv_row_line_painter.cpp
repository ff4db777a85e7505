#include "features/editor/modules/row_line/qv_row_line_painter.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace {
constexpr qreal sizeFactor = 0.95;
qreal scaled(qreal x)
{
    return x * sizeFactor;
}
} // namespace

QvRowLinePainter::QvRowLinePainter(qreal strokeWidth, QColor color, bool dashed, qreal opacity,
                                   bool centred)
    : m_strokeWidth(strokeWidth)
    , m_color(color)
    , m_dashed(dashed)
    , m_opacity(opacity)
    , m_centred(centred)
{}

qreal QvRowLinePainter::pitch(qreal fontSize, qint64 rowSpacing)
{
    const qreal a = scaled(fontSize);
    return std::round(scaled((1.0 + qreal(rowSpacing) / 25.0) * a));
}

qreal QvRowLinePainter::offset(qreal fontSize, qint64 rowSpacing, bool centred)
{
    const qreal a = scaled(fontSize);
    const qreal b = centred ? scaled(qreal(rowSpacing) / 25.0) * a * 0.2 : 0.0;
    return b - 0.25 * pitch(fontSize, rowSpacing);
}

QList<qreal> QvRowLinePainter::lineHeights(qreal originY, qreal top, qreal bottom, qreal pitch,
                                           qreal offset)
{
    QList<qreal> ys;
    if (pitch <= 0)
        return ys;
    const qreal c = originY + offset;
    // The first k whose line can reach the exposed band (a line is as thick as its stroke).
    qint64 k = qMax<qint64>(1, qint64(std::floor((top - 3 - c) / pitch)));
    for (;; ++k) {
        const qreal y = c + qreal(k) * pitch;
        if (y > bottom + 3)
            break;
        if (y >= top - 3)
            ys.append(y);
    }
    return ys;
}

QColor QvRowLinePainter::paintColor() const
{
    QColor color = m_color;
    color.setAlphaF(float(m_opacity));
    return color;
}

void QvRowLinePainter::paint(QPainter &painter, qreal width, qreal originY, const QRectF &exposed,
                             qreal fontSize, qint64 rowSpacing) const
{
    QPen pen(paintColor());
    pen.setWidthF(m_strokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    const qreal p = pitch(fontSize, rowSpacing);
    const qreal b = offset(fontSize, rowSpacing, m_centred);
    const qreal right = width - sideInset;
    for (const qreal y : lineHeights(originY, exposed.top(), exposed.bottom(), p, b)) {
        if (!m_dashed) {
            painter.drawLine(QPointF(sideInset, y), QPointF(right, y));
            continue;
        }
        for (qreal x = sideInset; x < right; x += 8)
            painter.drawLine(QPointF(x, y), QPointF(x + 5, y));
    }
    painter.restore();
}
