#include "core/database/events.h"
#include "features/group/group_page_logic.h"
#include "features/home/home_page_desktop.h"
#include "features/home/home_page_logic.h"
#include "features/home/home_tip_bar.h"
#include "features/home/shelf_mode/aligned_grid.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "support/test_utils.h"

#include <gtest/gtest.h>

namespace {
Book book(const char *id, const char *groupId = "")
{
    Book b;
    b.id = QString::fromLatin1(id);
    b.name = b.id;
    b.groupId = QString::fromLatin1(groupId);
    return b;
}

Group group(const char *id)
{
    Group g;
    g.id = QString::fromLatin1(id);
    g.name = QStringLiteral("分组") + g.id;
    return g;
}

QString ids(const QList<ShelfItem> &items)
{
    QString out;
    for (const ShelfItem &item : items)
        out += ShelfOrder::idOf(item);
    return out;
}

QList<ShelfItem> books(const char *letters)
{
    QList<ShelfItem> items;
    for (const char *c = letters; *c; ++c) {
        const char id[2] = {*c, 0};
        items.append(book(id));
    }
    return items;
}
} // namespace

TEST(ShelfRules, ShelfModeSelectsExactlyByText)
{
    using Mode = HomePageDesktop::Mode;
    const std::pair<const char *, Mode> cases[] = {
        {"grid", Mode::Grid},    {"list", Mode::List},     {"classics", Mode::Classic},
        {"classic", Mode::Grid}, {"List", Mode::Grid},     {"", Mode::Grid},
        {" list", Mode::Grid},   {"whatever", Mode::Grid},
    };
    for (const auto &[text, mode] : cases)
        EXPECT_EQ(HomePageDesktop::modeOf(QString::fromLatin1(text)), mode) << text;
}

TEST(ShelfRules, GridColumnsAndSizesAtBothScales)
{
    struct Case
    {
        qreal scale;
        qreal width;
        int columns;
        qreal maxCell, columnGap, rowGap;
    };
    // Cells at most 210 x 0.95 x scale wide, gaps 14 and 12 x 0.95 x scale, 30 padding at the
    // sides; columns = ceil((width - 60) / (cell + gap)).
    const Case cases[] = {
        {1.0, 1050, 5, 199.5, 13.3, 11.4},   // 990 / 212.8 = 4.65
        {1.0, 500, 3, 199.5, 13.3, 11.4},    // 440 / 212.8 = 2.07
        {0.9, 840, 5, 179.55, 11.97, 10.26}, // 780 / 191.52 = 4.07
        {0.9, 600, 3, 179.55, 11.97, 10.26}, // 540 / 191.52 = 2.82
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const AlignedGrid grid = AlignedGrid::gridMode(c.scale);
        EXPECT_NEAR(grid.maxCellWidth, c.maxCell, 1e-9);
        EXPECT_NEAR(grid.columnGap, c.columnGap, 1e-9);
        EXPECT_NEAR(grid.rowGap, c.rowGap, 1e-9);
        EXPECT_NEAR(grid.padding.top(), 28.5, 1e-9);
        EXPECT_NEAR(grid.padding.bottom(), 15.2, 1e-9);
        EXPECT_EQ(grid.padding.left(), 30);
        EXPECT_EQ(grid.columns(c.width), c.columns);
    }
    // Exactly one cell plus one gap is one column; a hair more is two.
    EXPECT_EQ(AlignedGrid::gridMode(1).columns(60 + 212.8), 1);
    EXPECT_EQ(AlignedGrid::gridMode(1).columns(60 + 213), 2);
    // The columns share the width: 5 columns over 990 with 4 gaps of 13.3.
    EXPECT_NEAR(AlignedGrid::gridMode(1).cellWidth(1050), (990 - 4 * 13.3) / 5, 1e-9);
}

TEST(ShelfRules, GridRowsAreAsTallAsTheirTallestCell)
{
    const AlignedGrid grid = AlignedGrid::gridMode(1);
    qreal total = 0;
    // 1050 wide: five columns; the second row holds two cells.
    const QList<QRectF> rects = grid.place(1050, {100, 180, 120, 90, 100, 60, 70}, &total);
    ASSERT_EQ(rects.size(), 7);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rects[i].height(), 180);
        EXPECT_NEAR(rects[i].top(), 28.5, 1e-9);
    }
    EXPECT_EQ(rects[5].height(), 70);
    EXPECT_NEAR(rects[5].top(), 28.5 + 180 + 11.4, 1e-9);
    EXPECT_NEAR(rects[6].left(), 30 + rects[0].width() + 13.3, 1e-9);
    EXPECT_NEAR(total, 28.5 + 180 + 11.4 + 70 + 15.2, 1e-9);
    // The classic mode: no scale, gaps 14 and 30.
    const AlignedGrid classic = AlignedGrid::classicMode();
    EXPECT_EQ(classic.columnGap, 14);
    EXPECT_EQ(classic.rowGap, 30);
    EXPECT_NEAR(classic.maxCellWidth, 199.5, 1e-9);
}

TEST(ShelfRules, TipBarNeedsMoreThanFifteenDaysSignedOutAndAShelf)
{
    const qint64 closed = 1'700'000'000'000;
    struct Case
    {
        bool login;
        bool empty;
        qint64 now;
        bool shown;
    };
    const Case cases[] = {
        {false, false, closed + 1'296'000'000, false}, // exactly 15 days: not yet
        {false, false, closed + 1'296'000'001, true},  {false, false, closed + 1'000, false},
        {true, false, closed + 1'296'000'001, false}, // signed in
        {false, true, closed + 1'296'000'001, false}, // empty shelf: the empty view, no bar
    };
    for (const Case &c : cases)
        EXPECT_EQ(HomeTipBar::shouldShow(c.login, c.empty, c.now, closed), c.shown);
    // Never closed: the setting's default 0.
    EXPECT_TRUE(HomeTipBar::shouldShow(false, false, closed, 0));
}

// A narrow window wraps the message over several lines; the cross must keep its 24 px box
// instead of stretching with the bar.
TEST(ShelfRules, TipBarCloseKeepsItsSizeWhenTheMessageWraps)
{
    HomeTipBar bar;
    bar.resize(160, bar.heightForWidth(160) > 0 ? bar.heightForWidth(160) : 120);
    bar.show();
    QCoreApplication::processEvents();
    ASSERT_GT(bar.height(), 60);
    EXPECT_EQ(bar.closeButton()->height(), 24);
    EXPECT_EQ(bar.closeButton()->width(), 24);
}

// A page follows an event when it has a reaction to it; it subscribes to exactly those.
template <typename E> constexpr bool shelfFollows = requires(const E &event)
{
    HomePageLogic::reactionTo(event);
};
template <typename E> constexpr bool groupPageFollows = requires(const E &event, const QString &id)
{
    GroupPageLogic::reactionTo(event, id);
};

TEST(ShelfRules, ShelfEventTable)
{
    using R = HomePageLogic::Reaction;
    const auto of = [](const auto &event) {
        return HomePageLogic::reactionTo(event);
    };
    const std::pair<R, R> cases[] = {
        {of(EventSyncSuccess{}), R::Reload},
        {of(EventShelfSort{}), R::Reload},
        {of(EventGroupAdd{}), R::ReloadAndScroll},
        {of(EventBookAdd{book("b")}), R::ReloadAndScroll},
        {of(EventBookAdd{book("b", "g")}), R::Reload},
        {of(EventGroupUpdate{}), R::Reload},
        {of(EventGroupDelete{}), R::Reload},
        {of(EventBookUpdate{}), R::Reload},
        {of(EventBookDelete{}), R::Reload},
        {of(EventVolumeAdd{}), R::Reload},
        {of(EventVolumeUpdate{}), R::Reload},
        {of(EventVolumeDelete{}), R::Reload},
        {of(EventArticleAdd{}), R::Reload},
        {of(EventArticleDelete{}), R::Reload},
        {of(EventArticleUpdate{}), R::DebouncedReload},
        {of(EventArticleReplace{}), R::DebouncedReload},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row)
        EXPECT_EQ(cases[row].first, cases[row].second) << "row " << row;
    static_assert(!shelfFollows<EventVolumeSort>);
    static_assert(!shelfFollows<EventArticleSort>);
    static_assert(!shelfFollows<EventMoveToVolume>);
    static_assert(!shelfFollows<QString>);
}

TEST(ShelfRules, GroupPageEventTable)
{
    using R = GroupPageLogic::Reaction;
    const QString g = QStringLiteral("g");
    const auto of = [&g](const auto &event) {
        return GroupPageLogic::reactionTo(event, g);
    };
    const std::pair<R, R> cases[] = {
        {of(EventShelfSort{}), R::Reload},
        {of(EventBookAdd{book("b", "g")}), R::ReloadAndScroll},
        {of(EventBookAdd{book("b", "other")}), R::None},
        {of(EventBookAdd{book("b")}), R::None},
        {of(EventGroupUpdate{}), R::Reload},
        {of(EventGroupDelete{}), R::Reload},
        {of(EventBookUpdate{}), R::Reload},
        {of(EventBookDelete{}), R::Reload},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row)
        EXPECT_EQ(cases[row].first, cases[row].second) << "row " << row;
    // No reload on sync, volume or article events.
    static_assert(!groupPageFollows<EventSyncSuccess>);
    static_assert(!groupPageFollows<EventGroupAdd>);
    static_assert(!groupPageFollows<EventVolumeAdd>);
    static_assert(!groupPageFollows<EventArticleAdd>);
    static_assert(!groupPageFollows<EventArticleUpdate>);
    static_assert(!groupPageFollows<EventArticleDelete>);
}

TEST(ShelfRules, MoveItemTakesTheTargetsPlace)
{
    struct Case
    {
        const char *dragged, *target, *expected;
    };
    const Case cases[] = {
        {"A", "C", "BCAD"}, // towards the end: just after the target
        {"D", "B", "ADBC"}, // towards the start: just before it
        {"B", "B", "ABCD"}, {"A", "D", "BCDA"},
        {"D", "A", "DABC"}, {"X", "B", "ABCD"}, // not in the list: nothing
        {"A", "X", "ABCD"},
    };
    for (const Case &c : cases) {
        QList<ShelfItem> list = books("ABCD");
        ShelfOrder::moveItem(list, QString::fromLatin1(c.dragged), QString::fromLatin1(c.target));
        EXPECT_EQ(ids(list), QString::fromLatin1(c.expected)) << c.dragged << c.target;
    }
}

TEST(ShelfRules, DropDecisionAndLiveReorder)
{
    const ShelfItem b = book("b");
    const ShelfItem b2 = book("c");
    const ShelfItem g = group("g");
    const ShelfItem g2 = group("h");
    using K = ShelfOrder::DropDecision::Kind;
    EXPECT_EQ(ShelfOrder::decideDrop(b, g).kind, K::MoveToGroup);
    EXPECT_EQ(ShelfOrder::decideDrop(b, g).groupId, QStringLiteral("g"));
    EXPECT_EQ(ShelfOrder::decideDrop(b, g).groupName, QStringLiteral("分组g"));
    EXPECT_EQ(ShelfOrder::decideDrop(b, b2).kind, K::StoreOrder);
    EXPECT_EQ(ShelfOrder::decideDrop(g, g2).kind, K::StoreOrder);
    EXPECT_EQ(ShelfOrder::decideDrop(g, b).kind, K::StoreOrder);
    EXPECT_EQ(ShelfOrder::decideDrop(b, std::nullopt).kind, K::StoreOrder);
    EXPECT_EQ(ShelfOrder::decideDrop(std::nullopt, g).kind, K::StoreOrder);

    EXPECT_FALSE(ShelfOrder::reordersOnEnter(b, g));
    EXPECT_TRUE(ShelfOrder::reordersOnEnter(b, b2));
    EXPECT_TRUE(ShelfOrder::reordersOnEnter(g, g2));
    EXPECT_TRUE(ShelfOrder::reordersOnEnter(g, b));
}

TEST(ShelfRules, SortPageReorderRule)
{
    struct Case
    {
        int from, to;
        const char *expected;
    };
    const Case cases[] = {
        {0, 3, "BCAD"}, // the first row below the third of four: 2, 3, 1, 4
        {0, 4, "BCDA"}, {3, 0, "DABC"}, {2, 1, "ACBD"},
        {1, 1, "ABCD"}, {1, 2, "ABCD"}, // dropped just below itself
    };
    for (const Case &c : cases) {
        QList<ShelfItem> list = books("ABCD");
        ShelfOrder::reorder(list, c.from, c.to);
        EXPECT_EQ(ids(list), QString::fromLatin1(c.expected)) << c.from << "->" << c.to;
    }
}
