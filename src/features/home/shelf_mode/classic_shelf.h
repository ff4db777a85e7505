#pragma once

#include "features/home/shelf_mode/shelf_view.h"

// The classic display mode: cards on an aligned grid, without scale and without dragging.
class ClassicShelf final : public ShelfView
{
    Q_OBJECT
public:
    ClassicShelf(Observable<QList<ShelfItem>> &items,
                 QPointer<QAbstractScrollArea> *scrollController, QWidget *parent = nullptr);

protected:
    ShelfCell *createCell(const ShelfItem &item) override;
};
