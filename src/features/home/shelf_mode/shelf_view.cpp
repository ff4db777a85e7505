#include "features/home/shelf_mode/shelf_view.h"

#include "features/home/shelf_mode/shelf_cell.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "features/home/shelf_mode/shelf_scroll_bar.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>

ShelfView::ShelfView(Observable<QList<ShelfItem>> &items, AlignedGrid grid,
                     QPointer<QAbstractScrollArea> *scrollController, QWidget *parent)
    : QScrollArea(parent)
    , m_items(items)
    , m_grid(grid)
    , m_canvas(new QWidget)
    , m_nextSlice(new QTimer(this))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ShelfScrollBar);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    setWidget(m_canvas);
    // setWidget fills the content with the palette's window colour: the page behind shows.
    m_canvas->setAutoFillBackground(false);
    // The canvas grows at its bottom while a large shelf is built slice by slice: only what
    // each growth uncovers needs painting, not every cell already in view.
    m_canvas->setAttribute(Qt::WA_StaticContents);
    m_nextSlice->setSingleShot(true);
    m_nextSlice->setInterval(0);
    connect(m_nextSlice, &QTimer::timeout, this, [this] { sync(); });
    if (scrollController)
        *scrollController = this;
    m_items.watch(this, [this] { sync(); });
}

void ShelfView::populate()
{
    sync();
}

QList<ShelfCell *> ShelfView::cells() const
{
    QList<ShelfCell *> ordered;
    for (const ShelfItem &item : m_items.get()) {
        if (ShelfCell *cell = m_cells.value(ShelfOrder::idOf(item)))
            ordered.append(cell);
    }
    return ordered;
}

void ShelfView::sync()
{
    QElapsedTimer slice;
    slice.start();
    bool unbuilt = false;
    QHash<QString, ShelfCell *> kept;
    QList<ShelfCell *> built;
    for (const ShelfItem &item : m_items.get()) {
        const QString id = ShelfOrder::idOf(item);
        ShelfCell *cell = m_cells.take(id);
        if (cell) {
            cell->setItem(item);
        } else if (!unbuilt && (built.isEmpty() || slice.elapsed() < kBuildSliceMs)) {
            // At least one new cell per slice: a slice that started late (the thread was
            // descheduled) or spent its time on the kept cells would otherwise build none.
            cell = createCell(item);
            cell->setParent(m_canvas);
            built.append(cell);
        } else {
            unbuilt = true;
            continue;
        }
        kept.insert(id, cell);
    }
    // Later: a removed cell may be the source of the drag that is ending right now.
    for (ShelfCell *gone : std::as_const(m_cells)) {
        gone->hide();
        gone->deleteLater();
    }
    m_cells = kept;
    relayout();
    // Shown once placed: a widget shown before it has a size is first sized to its hint.
    for (ShelfCell *cell : std::as_const(built))
        cell->show();
    // A large shelf is built in slices, in list order, so the first rows show at once and the
    // UI thread never stops for the whole shelf: the rest follows on the next turns.
    // (A timer, not a queued call: queued calls posted while posted events are delivered run
    // in the same pass, and the slices would add up again.)
    m_syncQueued = unbuilt;
    if (unbuilt)
        m_nextSlice->start();
}

bool ShelfView::isComplete() const
{
    return !m_syncQueued;
}

void ShelfView::relayout()
{
    const int width = viewport()->width();
    const QList<ShelfCell *> ordered = cells();
    const int cellWidth = int(m_grid.cellWidth(width));
    QList<qreal> heights;
    heights.reserve(ordered.size());
    for (ShelfCell *cell : ordered)
        heights.append(cell->heightAt(cellWidth));
    qreal total = 0;
    const QList<QRectF> rects = m_grid.place(width, heights, &total);
    // Every cell exactly as wide as it was measured at: a width one pixel off would lay its
    // texts out (shape them) a second time.
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const QRectF &rect = rects.at(i);
        ordered.at(i)->setGeometry(qRound(rect.x()), qRound(rect.y()), cellWidth, qRound(rect.height()));
    }
    m_canvas->resize(width, int(std::ceil(total)));
    m_laidOutWidth = width;
}

void ShelfView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (viewport()->width() != m_laidOutWidth)
        relayout();
}
