#include "features/home/shelf_mode/grid_shelf.h"

#include "features/home/shelf_mode/grid_shelf_item.h"

GridShelf::GridShelf(Observable<QList<ShelfItem>> &items, qreal scale,
                     QPointer<QObject> *scrollController, QWidget *parent)
    : ShelfView(items, AlignedGrid::gridMode(scale), scrollController, parent)
    , m_scale(scale)
{
    populate();
}

ShelfCell *GridShelf::createCell(const ShelfItem &item)
{
    return new GridShelfItem(item, m_scale);
}
