#pragma once

#include "core/database/shelf_helper.h"
#include "core/utils/observable.h"
#include "features/home/shelf_mode/aligned_grid.h"

#include <QHash>
#include <QPointer>
#include <QRegion>
#include <QScrollArea>

class ShelfCell;
class QTimer;

// What the three display modes share: a scroll view over the shelf items, one cell per item
// kept by id across reloads (so nothing is built or decoded again), laid out on an aligned
// grid. The owner's scroll controller is pointed at this view.
class ShelfView : public QScrollArea
{
    Q_OBJECT
public:
    ShelfView(Observable<QList<ShelfItem>> &items, AlignedGrid grid,
              QPointer<QAbstractScrollArea> *scrollController, QWidget *parent = nullptr);

    const AlignedGrid &grid() const { return m_grid; }
    QWidget *canvas() const { return m_canvas; }
    // The cells built so far, in list order.
    QList<ShelfCell *> cells() const;
    // False while a large shelf is still being built, slice by slice.
    bool isComplete() const;
    ShelfCell *cellOf(const QString &id) const { return m_cells.value(id); }
    Observable<QList<ShelfItem>> &items() const { return m_items; }

    // Lays the cells out again (after a live reorder, a resize).
    void relayout();

protected:
    // Builds the cell of an item (called once per id).
    virtual ShelfCell *createCell(const ShelfItem &item) = 0;
    // Called once the subclass is complete.
    void populate();
    // Redraws what the covers' ribbons draw past them when the shelf settings or the theme
    // change (the shelf's own views; it reads the settings).
    void watchRibbonLooks();
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // How long one turn of the event loop may spend building cells. What the built cells
    // cost afterwards in the same turn (showing and polishing them, their posted events and
    // the first paint of those in view) is about twice as much again, and the whole turn is
    // what the writer waits for.
    static constexpr qint64 kBuildSliceMs = 2;
    void sync();
    QList<qreal> heightsAt(const QList<ShelfCell *> &cells, int cellWidth) const;
    void keepScrollBarSteady(const QList<ShelfCell *> &cells, int contentHeight);

    Observable<QList<ShelfItem>> &m_items;
    AlignedGrid m_grid;
    QWidget *m_canvas;
    // Above the cells: the parts of the covers' tag ribbons that reach past their covers.
    QWidget *m_ribbons;
    QTimer *m_nextSlice;
    // The cells that asked to be measured again since the last turn (a text in them changed
    // its size: a new text scale or font weight); the grid is laid out again on the next turn
    // when one of them measures a new height.
    QList<QPointer<ShelfCell>> m_remeasure;
    QTimer *m_remeasureSoon;
    void remeasure();
    QHash<QString, ShelfCell *> m_cells;
    // What the ribbons drew past their cells where cells moved or changed, to draw again.
    QRegion m_ribbonsDirty;
    int m_laidOutWidth = -1;
    // The scroll bar held shown although the rows fit beside it (see keepScrollBarSteady).
    bool m_barHeld = false;
    bool m_syncQueued = false;
};
