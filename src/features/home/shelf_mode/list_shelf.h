#pragma once

#include "features/home/shelf_mode/shelf_view.h"

// The list display mode: one full-width row per item with its cover, name and counts.
class ListShelf final : public ShelfView
{
    Q_OBJECT
public:
    ListShelf(Observable<QList<ShelfItem>> &items, QPointer<QAbstractScrollArea> *scrollController,
              QWidget *parent = nullptr);

    static AlignedGrid listGrid();

protected:
    ShelfCell *createCell(const ShelfItem &item) override;
};
