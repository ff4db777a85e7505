#pragma once

#include <QList>
#include <QMarginsF>
#include <QRectF>

// The geometry of a grid whose columns share the width and whose rows are as tall as their
// tallest cell. Cells are at most maxCellWidth wide; the column count is the available width
// divided by (maxCellWidth + columnGap), rounded up.
struct AlignedGrid
{
    qreal maxCellWidth = 0;
    qreal columnGap = 0;
    qreal rowGap = 0;
    QMarginsF padding;

    int columns(qreal width) const;
    qreal cellWidth(qreal width) const;
    // The cell rectangles for the given heights, and the content's total height.
    QList<QRectF> place(qreal width, const QList<qreal> &heights, qreal *totalHeight) const;

    // The grid mode at a scale (1 on the shelf, 0.9 in a group) and the classic mode.
    static AlignedGrid gridMode(qreal scale);
    static AlignedGrid classicMode();
};
