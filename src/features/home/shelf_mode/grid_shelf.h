#pragma once

#include "features/home/shelf_mode/shelf_view.h"

#include <QCoroTask>

class GridShelfItem;

// The grid display mode: covers with names on an aligned grid at a scale (1 on the shelf, 0.9
// inside a group). Every cell is dragged with the mouse to reorder the list live, or to drop a
// book on a group; the order is stored once, when the drag ends.
class GridShelf final : public ShelfView
{
    Q_OBJECT
public:
    static constexpr qreal kShelfScale = 1.0;
    static constexpr qreal kGroupScale = 0.9;
    static constexpr qreal kIntoGroupScale = 0.7;
    static constexpr int kImageMaxWidth = 200;

    GridShelf(Observable<QList<ShelfItem>> &items, qreal scale,
              QPointer<QAbstractScrollArea> *scrollController, QWidget *parent = nullptr);

    qreal scale() const { return m_scale; }

    // The drag image's scale for the drag state now: 0.7 while a book is over a group or over
    // the backdrop of an open group page, else 1.
    static qreal dragImageScale();
    // The end of a drag over this list: a book dropped on a group goes into it ("移至分组："),
    // anything else stores the order reached.
    static QCoro::Task<> endDrag(QList<ShelfItem> list, bool dropped);

protected:
    ShelfCell *createCell(const ShelfItem &item) override;

private:
    void buildDragItem(GridShelfItem *cell);
    qreal m_scale;
};
