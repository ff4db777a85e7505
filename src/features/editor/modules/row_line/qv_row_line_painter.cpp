#include "features/editor/modules/row_line/qv_row_line_painter.h"

#include <QPainter>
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
    // The lines are axis-aligned: whole-pixel rectangles filled without antialiasing cost a
    // fraction of antialiased strokes over a full page. A stroke thinner or thicker than its
    // whole-pixel band keeps its weight through the colour's alpha (the coverage an antialiased
    // stroke would have had).
    const qreal band = qMax<qreal>(1.0, std::round(m_strokeWidth));
    QColor color = paintColor();
    color.setAlphaF(float(qBound<qreal>(0.0, color.alphaF() * m_strokeWidth / band, 1.0)));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const qreal p = pitch(fontSize, rowSpacing);
    const qreal b = offset(fontSize, rowSpacing, m_centred);
    const qreal right = width - sideInset;
    const int h = int(band);
    for (const qreal y : lineHeights(originY, exposed.top(), exposed.bottom(), p, b)) {
        const int top = int(std::floor(y - band / 2 + 0.5));
        if (!m_dashed) {
            painter.fillRect(QRectF(sideInset, top, right - sideInset, h), color);
            continue;
        }
        for (qreal x = sideInset; x < right; x += 8) {
            if (x + 5 < exposed.left() || x > exposed.right())
                continue;
            painter.fillRect(QRectF(x, top, 5, h), color);
        }
    }
    painter.restore();
}
