#include "widgets/qv_chart/chart_tooltip.h"

#include "widgets/qv_chart/chart_utils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
}

QSizeF QvChartTooltip::textSize() const
{
    const QFontMetricsF metrics(font);
    return metrics.boundingRect(QRectF(0, 0, maxWidth, 1e6), kTextFlags, text).size();
}

QRectF QvChartTooltip::rectOver(QPointF point, qreal left, qreal right) const
{
    const QSizeF inner = textSize();
    const qreal width = inner.width() + padding.left() + padding.right();
    const qreal height = inner.height() + padding.top() + padding.bottom();
    qreal x = point.x() - width / 2;
    if (x + width > right)
        x = right - width;
    if (x < left)
        x = left;
    return QRectF(x, point.y() - margin - height, width, height);
}

QRectF QvChartTooltip::rectCentredAt(QPointF point) const
{
    const QSizeF inner = textSize();
    const QSizeF size(inner.width() + padding.left() + padding.right(),
                      inner.height() + padding.top() + padding.bottom());
    return QRectF(point - QPointF(size.width() / 2, size.height() / 2), size);
}

void QvChartTooltip::paint(QPainter &painter, const QRectF &rect, const QColor &textColor) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, QColor::fromRgba(QvChartUtils::kTooltipColor));
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(rect.marginsRemoved(padding), kTextFlags, text);
    painter.restore();
}
