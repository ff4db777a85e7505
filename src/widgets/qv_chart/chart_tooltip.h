#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// The dark label box the charts show over a touched point (and the pie's badge): where it
// goes and how it is painted.
struct QvChartTooltip
{
    QString text;
    QFont font;
    qreal radius = 4;
    QMarginsF padding;
    // Distance from the box's bottom edge up to the point it belongs to (negative: overlapping).
    qreal margin = 0;
    // Text wider than this wraps.
    qreal maxWidth = 120;

    // The box centred over point, moved sideways to lie within left..right; not kept inside
    // vertically, so it may reach above the chart.
    QRectF rectOver(QPointF point, qreal left, qreal right) const;
    // The box centred on point.
    QRectF rectCentredAt(QPointF point) const;
    void paint(QPainter &painter, const QRectF &rect, const QColor &textColor) const;

private:
    QSizeF textSize() const;
};
