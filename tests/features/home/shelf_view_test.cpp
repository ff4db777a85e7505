#include "app/window_utils.h"
#include "core/setting/setting_keys.h"
#include "core/setting/setting_utils.h"
#include "features/home/covers/normal_book_cover.h"
#include "features/home/home_page_desktop.h"
#include "features/home/shelf_fixture.h"
#include "features/home/shelf_mode/aligned_grid.h"
#include "features/home/shelf_mode/classic_shelf_item.h"
#include "features/home/shelf_mode/shelf_cell.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "features/home/shelf_mode/shelf_view.h"
#include "features/main/main_page_desktop.h"
#include "support/test_utils.h"

#include <QScrollBar>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// How long building a cell and showing an item's new values take, as a cover being decoded
// would: each is at least one millisecond, so a 2 ms turn holds only a few of them.
struct CellCost
{
    unsigned long createMs = 0;
    unsigned long changeMs = 0;
};
CellCost cost;

class TimedCell : public ShelfCell
{
public:
    explicit TimedCell(const ShelfItem &item)
        : ShelfCell(item)
    {
        QThread::msleep(cost.createMs);
    }
    int heightAt(int) const override { return 100; }

protected:
    void itemChanged() override { QThread::msleep(cost.changeMs); }
};

class TimedShelf : public ShelfView
{
public:
    explicit TimedShelf(Observable<QList<ShelfItem>> &items)
        : ShelfView(items, AlignedGrid::gridMode(1.0), nullptr)
    {
        resize(600, 400);
        populate();
    }

protected:
    ShelfCell *createCell(const ShelfItem &item) override { return new TimedCell(item); }
};

QList<ShelfItem> books(int count, const QString &prefix = QStringLiteral("书"))
{
    QList<ShelfItem> items;
    for (int i = 0; i < count; ++i) {
        Book book;
        book.id = QStringLiteral("b%1").arg(i);
        book.name = prefix + QString::number(i);
        items.append(book);
    }
    return items;
}

QStringList idsOf(const QList<ShelfCell *> &cells)
{
    QStringList ids;
    for (const ShelfCell *cell : cells)
        ids.append(ShelfOrder::idOf(cell->item()));
    return ids;
}

class ShelfViewTest : public ::testing::Test
{
protected:
    void TearDown() override { cost = {}; }
    Observable<QList<ShelfItem>> items;
};
} // namespace

TEST_F(ShelfViewTest, ALargeShelfIsBuiltInTurnsAndEndsWholeInListOrder)
{
    cost.createMs = 1;
    items.set(books(12));
    TimedShelf shelf(items);
    EXPECT_GE(shelf.cells().size(), 1);
    EXPECT_LT(shelf.cells().size(), 12);
    EXPECT_FALSE(shelf.isComplete());

    QTRY_VERIFY(shelf.isComplete());
    QStringList expected;
    for (int i = 0; i < 12; ++i)
        expected.append(QStringLiteral("b%1").arg(i));
    EXPECT_EQ(idsOf(shelf.cells()), expected);
    // Laid out on the grid as they came: every cell has its place, none left at the origin.
    EXPECT_GT(shelf.cells().last()->geometry().bottom(),
              shelf.cells().first()->geometry().bottom());
}

TEST_F(ShelfViewTest, ATurnSpentOnTheKeptCellsStillBuildsANewOne)
{
    items.set(books(3));
    TimedShelf shelf(items);
    QTRY_VERIFY(shelf.isComplete()); // a loaded machine may need more than one turn for three
    ShelfCell *first = shelf.cells().first();

    // Every kept cell shows a new name (3 ms in all) and a fourth book arrives: the turn is
    // spent before the new book is reached, yet it is built in this same turn.
    cost.changeMs = 1;
    QList<ShelfItem> renamed = books(4, QStringLiteral("新书"));
    items.set(renamed);
    ASSERT_EQ(shelf.cells().size(), 4);
    EXPECT_EQ(shelf.cells().first(), first); // kept, not built again
    EXPECT_EQ(std::get<Book>(shelf.cells().first()->item()).name, QStringLiteral("新书0"));
    EXPECT_TRUE(shelf.isComplete());
}

namespace {
// The grid's cover and the classic card: 96 x 1.2 by 128 x 1.2, at 0.95.
const QSize kFullCover = QSizeF(96 * 1.2 * 0.95, 128 * 1.2 * 0.95).toSize();

class ShelfCoverFitTest : public ShelfFixture
{
protected:
    // The shelf page's width in a main window of windowWidth: the window less its left rail.
    static int pageWidthAt(int windowWidth)
    {
        return windowWidth - MainPageDesktop::railWidthFor(windowWidth);
    }

    void SetUp() override
    {
        ShelfFixture::SetUp();
        addGroup(QStringLiteral("分组"));
        for (int i = 0; i < 3; ++i)
            addBook(QStringLiteral("书%1").arg(i));
        openWindow([this] { return page = new HomePageDesktop; }, {pageWidthAt(1050), 720});
    }

    // The page sized so that its shelf view is size (the tip bar above it wraps with the width).
    ShelfView *showView(QSize size)
    {
        window->resize(size);
        settle();
        window->resize(size.width(),
                       size.height() + window->height() - page->shelfView()->height());
        settle();
        EXPECT_EQ(page->shelfView()->size(), size);
        return page->shelfView();
    }

    // Every cell lies within the view, every cover (and classic card) within its cell, centred;
    // a cover is cover in size, or when that is empty as wide as its cell and 3:4. What a
    // ribbon draws past its cover lies on the canvas, which draws it.
    static void expectCoversWithin(ShelfView *view, int cellWidth, QSize cover)
    {
        const QList<ShelfCell *> cells = view->cells();
        ASSERT_EQ(cells.size(), 4);
        for (ShelfCell *cell : cells) {
            SCOPED_TRACE(
                std::visit([](const auto &item) { return item.name; }, cell->item()).toStdString());
            EXPECT_EQ(cell->width(), cellWidth);
            EXPECT_GE(cell->x(), 0);
            EXPECT_LE(cell->geometry().right(), view->viewport()->width() - 1);
            QList<QWidget *> boxes{cell->findChild<CoverBase *>()};
            if (auto *classic = qobject_cast<ClassicShelfItem *>(cell))
                boxes.append(classic->card());
            for (QWidget *box : boxes) {
                const QRect drawn(box->mapTo(cell, QPoint(0, 0)), box->size());
                EXPECT_TRUE(cell->rect().contains(drawn)) << drawn.x() << " " << drawn.width();
                if (cover.isEmpty()) {
                    EXPECT_EQ(drawn.width(), cellWidth);
                    EXPECT_NEAR(drawn.height(), drawn.width() * 4.0 / 3, 1);
                } else {
                    EXPECT_EQ(drawn.size(), cover);
                }
                EXPECT_LE(qAbs(drawn.left() - (cell->width() - 1 - drawn.right())), 1);
            }
            if (const NormalBookCover *book = cell->ribbonCover()) {
                const QPoint at = book->mapTo(view->canvas(), QPoint(0, 0));
                const QRectF ribbon = book->ribbonBounds().translated(at);
                EXPECT_LT(ribbon.left(), at.x());
                EXPECT_LT(ribbon.top(), at.y());
                EXPECT_TRUE(QRectF(view->canvas()->rect()).contains(ribbon))
                    << ribbon.left() << " " << ribbon.top();
            }
        }
    }

    HomePageDesktop *page = nullptr;
};

// Fails the test, rather than letting it hang, when a view's scroll bar shows and hides by
// turns: each turn lays the view out again and posts the next, so the events never drain. Past
// a bound it holds the bar shown, which ends the turns.
class EndlessLayoutGuard : public QObject
{
public:
    explicit EndlessLayoutGuard(QAbstractScrollArea *view)
        : QObject(view)
        , m_view(view)
    {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && ++m_resizes == 50) {
            ADD_FAILURE() << "the scroll bar shows and hides by turns";
            m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        return false;
    }

private:
    QAbstractScrollArea *m_view;
    int m_resizes = 0;
};
} // namespace

// At the narrowest window the shelf page is 280 - 120 = 160 wide, 146 beside the scroll bar:
// one column of cells 100 or 86 wide, narrower than a cover (109). Every cover then shrinks
// into its cell; at the default width every cover keeps its own size.
TEST_F(ShelfCoverFitTest, CoversShrinkIntoCellsNarrowerThanThemAndKeepTheirSizeElsewhere)
{
    const int narrowest = pageWidthAt(WindowUtils::kMinimumSize.width());
    const int defaultWidth = pageWidthAt(int(SettingKeys::spWindowWidth.defaultValue));
    ASSERT_EQ(narrowest, 160);
    ASSERT_EQ(defaultWidth, 870);
    for (const char *mode : {"grid", "classics"}) {
        SCOPED_TRACE(mode);
        SettingUtils::shelfMode().setValue(QString::fromLatin1(mode));
        // Tall enough for every row: no scroll bar.
        ShelfView *view = showView({narrowest, 2000});
        EXPECT_FALSE(view->verticalScrollBar()->isVisible());
        expectCoversWithin(view, 100, {});
        view = showView({narrowest, 400});
        EXPECT_TRUE(view->verticalScrollBar()->isVisible());
        expectCoversWithin(view, 86, {});
        view = showView({defaultWidth, 400});
        expectCoversWithin(view, 192, kFullCover);
    }
}

// The shrunk rows may fit beside the scroll bar yet not without it, where the covers are wider:
// the bar then stays, its cells 86 wide, rather than showing and hiding by turns; given room
// for every row at the full width, it goes.
TEST_F(ShelfCoverFitTest, TheScrollBarStaysWhereTheRowsFitBesideItButNotWithoutIt)
{
    const int narrowest = pageWidthAt(WindowUtils::kMinimumSize.width());
    for (const char *mode : {"grid", "classics"}) {
        SCOPED_TRACE(mode);
        SettingUtils::shelfMode().setValue(QString::fromLatin1(mode));
        ShelfView *view = showView({narrowest, 2000});
        new EndlessLayoutGuard(view);
        const int fullHeight = view->canvas()->height();
        view = showView({narrowest, 400});
        const int besideBarHeight = view->canvas()->height();
        ASSERT_LT(besideBarHeight, fullHeight);

        view = showView({narrowest, (besideBarHeight + fullHeight) / 2});
        EXPECT_TRUE(view->verticalScrollBar()->isVisible());
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0); // nothing to scroll
        expectCoversWithin(view, 86, {});

        view = showView({narrowest, fullHeight});
        EXPECT_FALSE(view->verticalScrollBar()->isVisible());
        expectCoversWithin(view, 100, {});
    }
}
