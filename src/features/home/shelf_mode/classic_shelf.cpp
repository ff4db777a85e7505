#include "features/home/shelf_mode/classic_shelf.h"

#include "features/home/shelf_mode/classic_shelf_item.h"

ClassicShelf::ClassicShelf(Observable<QList<ShelfItem>> &items,
                           QPointer<QAbstractScrollArea> *scrollController, QWidget *parent)
    : ShelfView(items, AlignedGrid::classicMode(), scrollController, parent)
{
    watchRibbonLooks();
    populate();
}

ShelfCell *ClassicShelf::createCell(const ShelfItem &item)
{
    return new ClassicShelfItem(item);
}
