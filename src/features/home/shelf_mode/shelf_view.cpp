#include "features/home/shelf_mode/shelf_view.h"

#include "core/setting/setting_utils.h"
#include "features/home/covers/normal_book_cover.h"
#include "features/home/shelf_mode/shelf_cell.h"
#include "features/home/shelf_mode/shelf_drag_state.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "features/home/shelf_mode/shelf_scroll_bar.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace {
// The ribbons cross their covers' top-left corners unclipped: what lies past a cover is drawn
// here, over every cell, and takes no mouse events. The part on the cover is the cover's own
// (under its hover layer).
class RibbonOverflow final : public QWidget
{
public:
    RibbonOverflow(const QHash<QString, ShelfCell *> &cells, QWidget *canvas)
        : QWidget(canvas)
        , m_cells(cells)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // Redrawn when what the ribbons show changes: the shelf settings, the theme, and the
    // dragged item (whose slot draws nothing, its ribbon included).
    void watchLooks()
    {
        auto repaint = [this] {
            update();
        };
        SettingUtils::isShowFlag().observable().watch(this, repaint);
        SettingUtils::isFlagFollowTheme().observable().watch(this, repaint);
        ShelfDragState::dragItem().watch(this, repaint);
        connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, repaint);
    }

    // Where a cell placed at geometry may draw past itself: the strips above and left of it
    // as deep as its cover's ribbon reaches. Empty for a cell without a book cover.
    static QRegion reach(const ShelfCell *cell, const QRect &geometry)
    {
        const NormalBookCover *cover = cell->ribbonCover();
        if (!cover)
            return {};
        const QRectF bounds = cover->ribbonBounds();
        const int above = int(std::ceil(-bounds.top())) + 1;
        const int beside = int(std::ceil(-bounds.left())) + 1;
        QRegion region(geometry.x() - beside, geometry.y() - above, geometry.width() + beside,
                       above);
        region += QRect(geometry.x() - beside, geometry.y(), beside, geometry.height());
        return region;
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        for (const ShelfCell *cell : m_cells) {
            const NormalBookCover *cover = cell->isVisible() ? cell->ribbonCover() : nullptr;
            if (!cover || !cover->isVisible())
                continue;
            const QPoint origin = cover->mapTo(parentWidget(), QPoint(0, 0));
            if (!event->rect().intersects(cover->ribbonBounds().translated(origin).toAlignedRect()))
                continue;
            painter.save();
            painter.translate(origin);
            cover->paintRibbonOutside(painter);
            painter.restore();
        }
    }

private:
    const QHash<QString, ShelfCell *> &m_cells;
};
} // namespace

ShelfView::ShelfView(Observable<QList<ShelfItem>> &items, AlignedGrid grid,
                     QPointer<QAbstractScrollArea> *scrollController, QWidget *parent)
    : QScrollArea(parent)
    , m_items(items)
    , m_grid(grid)
    , m_canvas(new QWidget)
    , m_ribbons(new RibbonOverflow(m_cells, m_canvas))
    , m_nextSlice(new QTimer(this))
    , m_remeasureSoon(new QTimer(this))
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
    m_remeasureSoon->setSingleShot(true);
    m_remeasureSoon->setInterval(0);
    connect(m_remeasureSoon, &QTimer::timeout, this, [this] { remeasure(); });
    if (scrollController)
        *scrollController = this;
    m_items.watch(this, [this] { sync(); });
}

void ShelfView::populate()
{
    sync();
}

void ShelfView::watchRibbonLooks()
{
    static_cast<RibbonOverflow *>(m_ribbons)->watchLooks();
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
            // A changed tag or setting redraws the cover, and here what reaches past it.
            if (!(cell->item() == item))
                m_ribbonsDirty += RibbonOverflow::reach(cell, cell->geometry());
            cell->setItem(item);
        } else if (!unbuilt && (built.isEmpty() || slice.elapsed() < kBuildSliceMs)) {
            // At least one new cell per slice: a slice that started late (the thread was
            // descheduled) or spent its time on the kept cells would otherwise build none.
            cell = createCell(item);
            cell->setParent(m_canvas);
            cell->installEventFilter(this);
            built.append(cell);
        } else {
            unbuilt = true;
            continue;
        }
        kept.insert(id, cell);
    }
    // Later: a removed cell may be the source of the drag that is ending right now.
    for (ShelfCell *gone : std::as_const(m_cells)) {
        m_ribbonsDirty += RibbonOverflow::reach(gone, gone->geometry());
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

QList<qreal> ShelfView::heightsAt(const QList<ShelfCell *> &cells, int cellWidth) const
{
    QList<qreal> heights;
    heights.reserve(cells.size());
    for (ShelfCell *cell : cells)
        heights.append(cell->heightAt(cellWidth));
    return heights;
}

void ShelfView::relayout()
{
    const int width = viewport()->width();
    const QList<ShelfCell *> ordered = cells();
    const int cellWidth = int(m_grid.cellWidth(width));
    qreal total = 0;
    const QList<QRectF> rects = m_grid.place(width, heightsAt(ordered, cellWidth), &total);
    // Every cell exactly as wide as it was measured at: a width one pixel off would lay its
    // texts out (shape them) a second time.
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const QRectF &rect = rects.at(i);
        ShelfCell *cell = ordered.at(i);
        const QRect before = cell->geometry();
        cell->setGeometry(qRound(rect.x()), qRound(rect.y()), cellWidth, qRound(rect.height()));
        // A moved cell repaints its own rectangle; what its ribbon drew past it moves too.
        if (cell->geometry() != before) {
            m_ribbonsDirty += RibbonOverflow::reach(cell, before);
            m_ribbonsDirty += RibbonOverflow::reach(cell, cell->geometry());
        }
    }
    m_canvas->resize(width, int(std::ceil(total)));
    m_ribbons->setGeometry(m_canvas->rect());
    // Above the cells built since.
    m_ribbons->raise();
    if (!m_ribbonsDirty.isEmpty())
        m_ribbons->update(std::exchange(m_ribbonsDirty, QRegion()));
    m_laidOutWidth = width;
    // Last: a change of the bar lays the view out again at once.
    keepScrollBarSteady(ordered, m_canvas->height());
}

// Covers shrink with a cell narrower than they are, so the rows beside the scroll bar can be
// shorter than at the full width. Where they fit beside the bar but not without it, the bar
// would hide, the rows grow past the view, the bar show, and so on by turns, each turn a
// layout posted by the last: the bar is held shown instead, as long as the rows would overflow
// the view at its full width.
void ShelfView::keepScrollBarSteady(const QList<ShelfCell *> &cells, int contentHeight)
{
    const int fullWidth = contentsRect().width();
    const int height = viewport()->height();
    bool hold = false;
    if (viewport()->width() < fullWidth && contentHeight <= height) {
        qreal fullHeight = 0;
        m_grid.place(fullWidth, heightsAt(cells, int(m_grid.cellWidth(fullWidth))), &fullHeight);
        hold = int(std::ceil(fullHeight)) > height;
    }
    m_barHeld = hold;
    const Qt::ScrollBarPolicy policy = hold ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
}

bool ShelfView::eventFilter(QObject *watched, QEvent *event)
{
    // The cells are placed by hand, so nothing else answers when a text inside one changes
    // its size: Qt posts the cell a layout request, and the grid measures that cell again.
    if (event->type() == QEvent::LayoutRequest && watched->parent() == m_canvas) {
        m_remeasure.append(static_cast<ShelfCell *>(watched));
        m_remeasureSoon->start();
    }
    return QScrollArea::eventFilter(watched, event);
}

void ShelfView::remeasure()
{
    // Most requests change nothing that the grid places (a cover's picture arrived, a child was
    // shown): the whole grid is laid out only for a cell that now needs another height.
    bool changed = false;
    for (const QPointer<ShelfCell> &cell : std::exchange(m_remeasure, {}))
        changed = changed || (cell && cell->heightAt(cell->width()) != cell->height());
    if (changed)
        relayout();
}

void ShelfView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A held bar may go once the view is taller, though its width stays.
    if (viewport()->width() != m_laidOutWidth || m_barHeld)
        relayout();
}
