#include "features/home/shelf_mode/aligned_grid.h"

#include "core/extensions/num_unit_extension.h"

#include <cmath>

using NumUnitExtension::autoSize;

AlignedGrid AlignedGrid::gridMode(qreal scale)
{
    return {autoSize(210) * scale, autoSize(14) * scale, autoSize(12) * scale,
            QMarginsF(30, autoSize(30), 30, autoSize(16))};
}

AlignedGrid AlignedGrid::classicMode()
{
    return {autoSize(210), 14, 30, QMarginsF(30, autoSize(30), 30, autoSize(16))};
}

int AlignedGrid::columns(qreal width) const
{
    const qreal available = width - padding.left() - padding.right();
    if (available <= 0)
        return 1;
    return qMax(1, int(std::ceil(available / (maxCellWidth + columnGap))));
}

qreal AlignedGrid::cellWidth(qreal width) const
{
    const qreal available = qMax<qreal>(0, width - padding.left() - padding.right());
    const int count = columns(width);
    return qMax<qreal>(0, (available - columnGap * (count - 1)) / count);
}

QList<QRectF> AlignedGrid::place(qreal width, const QList<qreal> &heights, qreal *totalHeight) const
{
    const int count = columns(width);
    const qreal cell = cellWidth(width);
    QList<QRectF> rects;
    rects.reserve(heights.size());
    qreal y = padding.top();
    for (qsizetype rowStart = 0; rowStart < heights.size(); rowStart += count) {
        const qsizetype rowEnd = qMin<qsizetype>(rowStart + count, heights.size());
        qreal rowHeight = 0;
        for (qsizetype i = rowStart; i < rowEnd; ++i)
            rowHeight = qMax(rowHeight, heights.at(i));
        for (qsizetype i = rowStart; i < rowEnd; ++i) {
            const qreal x = padding.left() + (i - rowStart) * (cell + columnGap);
            rects.append(QRectF(x, y, cell, rowHeight));
        }
        y += rowHeight + (rowEnd < heights.size() ? rowGap : 0);
    }
    if (totalHeight)
        *totalHeight = y + padding.bottom();
    return rects;
}
