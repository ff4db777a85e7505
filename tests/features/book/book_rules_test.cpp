#include "core/database/tb_book/qv_node.h"
#include "features/book/catalog/catalog_drag_rules.h"
#include "features/book/catalog/group_list_logic.h"
#include "features/book/tab_list_rules.h"
#include "support/test_utils.h"
#include "widgets/dialog/dialog_collection.h"

#include <gtest/gtest.h>

using namespace CatalogDragRules;

namespace {
QvNode volume(const QString &id, bool expanded = false, int children = 0)
{
    Volume v;
    v.id = id;
    QList<QvNode> kids;
    for (int i = 0; i < children; ++i) {
        SimpleArticle a;
        a.id = id + QString::number(i);
        a.volumeId = id;
        kids.append(QvNode::leaf(a));
    }
    return QvNode::folder(v, expanded, kids);
}

QvNode chapter(const QString &id, const QString &volumeId = {})
{
    SimpleArticle a;
    a.id = id;
    a.volumeId = volumeId;
    a.type = QStringLiteral("chapter");
    return QvNode::leaf(a);
}
} // namespace

TEST(BookRulesTest, TabIndexAfterCloseAndMove)
{
    struct Case
    {
        int current, removed, expected;
    };
    for (const Case c : {Case{0, 0, 0}, Case{3, 3, 2}, Case{3, 1, 2}, Case{1, 3, 1}, Case{0, 2, 0}})
        EXPECT_EQ(TabListRules::indexAfterClose(c.current, c.removed), c.expected)
            << c.current << " " << c.removed;

    QList<int> tabs{0, 1, 2, 3};
    TabListRules::moveTab(tabs, 0, 2);
    EXPECT_EQ(tabs, (QList<int>{1, 0, 2, 3}));
    TabListRules::moveTab(tabs, 3, 0);
    EXPECT_EQ(tabs, (QList<int>{3, 1, 0, 2}));
}

TEST(BookRulesTest, StoredTabIdsSkipEmptyPartsAndKeepRepeats)
{
    EXPECT_EQ(TabListRules::splitIds(QStringLiteral("a,,b,a")), strs({"a", "b", "a"}));
    EXPECT_TRUE(TabListRules::splitIds(QString()).isEmpty());
    EXPECT_EQ(TabListRules::joinIds(strs({"a", "b"})), QStringLiteral("a,b"));
    EXPECT_EQ(TabListRules::tabIdsKey(QStringLiteral("B")), QStringLiteral("spKeyTagPageIds_v2_B"));
    EXPECT_EQ(TabListRules::currentTabIdKey(QStringLiteral("B")),
              QStringLiteral("spKeyTagPageCurId_v2_B"));
}

TEST(BookRulesTest, ScrollTargetAlignsTopOrBottomOrStays)
{
    // Rows of 32 px, a viewport of 100 px scrolled by 64.
    EXPECT_EQ(GroupListLogic::scrollTargetFor(1, 64, 100), std::optional<int>(32)); // above
    EXPECT_EQ(GroupListLogic::scrollTargetFor(2, 64, 100), std::nullopt);           // visible
    EXPECT_EQ(GroupListLogic::scrollTargetFor(4, 64, 100), std::nullopt);           // 128..160 fits
    EXPECT_EQ(GroupListLogic::scrollTargetFor(5, 64, 100), std::optional<int>(92)); // below
}

TEST(BookRulesTest, RowLookWhileDragging)
{
    const QvNode v1 = volume(QStringLiteral("v1"));
    const QvNode v2 = volume(QStringLiteral("v2"));
    const QvNode open = volume(QStringLiteral("v3"), true, 2);
    const QvNode a = chapter(QStringLiteral("a"), QStringLiteral("v1"));
    const QvNode b = chapter(QStringLiteral("b"), QStringLiteral("v1"));
    const QvNode c = chapter(QStringLiteral("c"), QStringLiteral("v2"));
    const QvNode loose = chapter(QStringLiteral("l"));
    const QvNode loose2 = chapter(QStringLiteral("m"));
    struct Case
    {
        const char *what;
        QvNode row;
        std::optional<QvNode> dragged, target;
        int i, j;
        RowLook look;
    };
    const Case cases[] = {
        {"no drag", a, std::nullopt, std::nullopt, 0, 0, {}},
        {"the dragged row", a, a, b, 0, 1, {0.3}},
        {"article while a volume is dragged", a, v1, v2, 0, 1, {0.6}},
        {"not the target", b, a, c, 0, 5, {}},
        {"volume over a volume below", v2, v1, v2, 0, 3, {1, false, Edge::bottom, 0}},
        {"volume over a volume above", v1, v2, v1, 3, 0, {1, false, Edge::top, 0}},
        {"article over an open volume with children",
         open,
         a,
         open,
         0,
         4,
         {1, false, Edge::bottom, 32}},
        {"article over a closed volume", v2, a, v2, 0, 4, {1, true}},
        {"same volume, target above", a, b, a, 2, 1, {1, false, Edge::top, 32}},
        {"same volume, target below", b, a, b, 1, 2, {1, false, Edge::bottom, 32}},
        {"no volume, target below", loose2, loose, loose2, 1, 2, {1, false, Edge::bottom, 0}},
        {"another volume", c, a, c, 5, 1, {1, false, Edge::bottom, 32}},
        {"another volume, target without volume",
         loose,
         a,
         loose,
         5,
         1,
         {1, false, Edge::bottom, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rowLook(c.row, c.dragged, c.target, c.i, c.j), c.look) << c.what;
}

TEST(BookRulesTest, DropOrders)
{
    const QStringList three = strs({"v1", "v2", "v3"});
    EXPECT_EQ(volumeOrderAfterDrop(three, QStringLiteral("v1"), QStringLiteral("v3")),
              strs({"v2", "v3", "v1"}));
    EXPECT_EQ(volumeOrderAfterDrop(three, QStringLiteral("v3"), QStringLiteral("v1")),
              strs({"v3", "v1", "v2"}));
    EXPECT_EQ(volumeOrderAfterDrop(three, QStringLiteral("v2"), QStringLiteral("v2")), three);

    const QStringList chapters = strs({"a", "b", "c", "d"});
    // Same volume: on a chapter below it lands after it, on one above before it.
    EXPECT_EQ(articleOrderAfterDrop(chapters, QStringLiteral("a"), QStringLiteral("c"), false),
              strs({"b", "c", "a", "d"}));
    EXPECT_EQ(articleOrderAfterDrop(chapters, QStringLiteral("d"), QStringLiteral("b"), false),
              strs({"a", "d", "b", "c"}));
    // From another volume it was appended last, then placed right after the target.
    EXPECT_EQ(articleOrderAfterDrop(strs({"a", "b", "c", "x"}), QStringLiteral("x"),
                                    QStringLiteral("a"), true),
              strs({"a", "x", "b", "c"}));
    EXPECT_EQ(articleOrderAfterDrop(chapters, QStringLiteral("x"), QStringLiteral("a"), true),
              std::nullopt);
}

TEST(BookRulesTest, NameValidationCountsCodeUnitsUntrimmed)
{
    const QString empty = QStringLiteral("E");
    const QString tooLong = QStringLiteral("L");
    struct Case
    {
        QString name;
        QString expected;
    };
    const QString emoji2 = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const Case cases[] = {
        {QString(), empty},
        {QStringLiteral("   "), QString()},
        {QString(100, QLatin1Char('x')), QString()},
        {QString(101, QLatin1Char('x')), tooLong},
        {emoji2.repeated(50), QString()},
        {emoji2.repeated(51), tooLong},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DialogCollection::validateName(c.name, empty, tooLong), c.expected)
            << c.name.size();
}

TEST(BookRulesTest, FlatteningInBothOrders)
{
    const QList<QvNode> nodes{volume(QStringLiteral("v"), true, 2),
                              volume(QStringLiteral("w"), false, 1), chapter(QStringLiteral("x")),
                              chapter(QStringLiteral("y"))};
    auto ids = [](const QList<QvNode> &rows) {
        QStringList out;
        for (const QvNode &row : rows)
            out.append(row.id);
        return out;
    };
    EXPECT_EQ(ids(flattenNodes(nodes, false)), strs({"v", "v0", "v1", "w", "x", "y"}));
    EXPECT_EQ(ids(flattenNodes(nodes, true)), strs({"w", "v", "v1", "v0", "y", "x"}));
}

TEST(CatalogDropRules, WhatADropDoesForEachPairOfRows)
{
    struct Case
    {
        const char *name;
        QvNode dragged, target;
        DropPlan plan;
    };
    const Case cases[] = {
        {"a row on itself", chapter(QStringLiteral("a")), chapter(QStringLiteral("a")), {}},
        {"a volume on a volume",
         volume(QStringLiteral("v")),
         volume(QStringLiteral("w")),
         {DropAction::reorderVolumes}},
        {"a volume on a chapter", volume(QStringLiteral("v")), chapter(QStringLiteral("a")), {}},
        {"a chapter on a closed volume",
         chapter(QStringLiteral("a")),
         volume(QStringLiteral("w"), false, 2),
         {DropAction::moveIntoVolume, false}},
        {"a chapter on an open volume",
         chapter(QStringLiteral("a")),
         volume(QStringLiteral("w"), true, 2),
         {DropAction::moveIntoVolume, true}},
        {"a chapter on an open empty volume",
         chapter(QStringLiteral("a")),
         volume(QStringLiteral("w"), true, 0),
         {DropAction::moveIntoVolume, false}},
        {"chapters of one volume",
         chapter(QStringLiteral("a"), QStringLiteral("v")),
         chapter(QStringLiteral("b"), QStringLiteral("v")),
         {DropAction::reorderArticles, false, false}},
        {"a chapter from another volume",
         chapter(QStringLiteral("a"), QStringLiteral("v")),
         chapter(QStringLiteral("b"), QStringLiteral("w")),
         {DropAction::reorderArticles, false, true}},
        {"a loose chapter on a volume's chapter",
         chapter(QStringLiteral("a")),
         chapter(QStringLiteral("b"), QStringLiteral("w")),
         {DropAction::reorderArticles, false, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dropPlan(c.dragged, c.target), c.plan) << c.name;
}
