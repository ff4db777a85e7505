#include "features/home/shelf_mode/aligned_grid.h"
#include "features/home/shelf_mode/shelf_cell.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "features/home/shelf_mode/shelf_view.h"
#include "support/test_utils.h"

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
