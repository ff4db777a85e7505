#include "features/home/shelf_mode/list_shelf.h"

#include "features/home/shelf_mode/list_shelf_item.h"

#include <limits>

AlignedGrid ListShelf::listGrid()
{
    // One column filling the width.
    return {std::numeric_limits<qreal>::max() / 4, 0, 0, QMarginsF(10, 10, 10, 10)};
}

ListShelf::ListShelf(Observable<QList<ShelfItem>> &items,
                     QPointer<QAbstractScrollArea> *scrollController, QWidget *parent)
    : ShelfView(items, listGrid(), scrollController, parent)
{
    watchRibbonLooks();
    populate();
}

ShelfCell *ListShelf::createCell(const ShelfItem &item)
{
    return new ListShelfItem(item);
}
