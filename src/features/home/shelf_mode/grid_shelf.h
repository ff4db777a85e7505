#pragma once

#include "features/home/shelf_mode/shelf_view.h"

// The grid display mode: covers with names on an aligned grid at a scale (1 on the shelf, 0.9
// inside a group). Every cell can be dragged to reorder the list live or to drop a book on a
// group.
class GridShelf final : public ShelfView
{
    Q_OBJECT
public:
    static constexpr qreal kShelfScale = 1.0;
    static constexpr qreal kGroupScale = 0.9;

    GridShelf(Observable<QList<ShelfItem>> &items, qreal scale, QPointer<QObject> *scrollController,
              QWidget *parent = nullptr);

    qreal scale() const { return m_scale; }

protected:
    ShelfCell *createCell(const ShelfItem &item) override;

private:
    qreal m_scale;
};
