#include "features/editor/title_bar/editor_title_fit.h"

#include <gtest/gtest.h>

using EditorTitleFit::Entry;

namespace {
// The 21 entries of the bar in labelAndIcon at text scale 1: labels, sync 50, separators 7.
const QStringList kLabels{QStringLiteral("书架"),
                          QStringLiteral("目录"),
                          QString(),
                          QStringLiteral("同步"),
                          QStringLiteral("撤销"),
                          QStringLiteral("重做"),
                          QStringLiteral("智能排版"),
                          QStringLiteral("查找替换"),
                          QStringLiteral("搜索"),
                          QString(),
                          QStringLiteral("主题"),
                          QStringLiteral("字体"),
                          QStringLiteral("布局"),
                          QStringLiteral("行间线"),
                          QString(),
                          QStringLiteral("历史版本"),
                          QStringLiteral("字数统计"),
                          QStringLiteral("码字时速"),
                          QStringLiteral("起名助手"),
                          QString(),
                          QStringLiteral("更多设置")};

QList<Entry> barEntries(EditorTitleBarType style, qreal scale)
{
    QList<Entry> entries;
    for (int i = 0; i < kLabels.size(); ++i) {
        if (kLabels[i].isEmpty())
            entries << Entry{EditorTitleFit::dividerWidth(), true};
        else if (i == 3)
            entries << Entry{EditorTitleFit::syncWidth(scale), false};
        else
            entries << Entry{EditorTitleFit::labelWidth(style, kLabels[i], scale), false};
    }
    return entries;
}

QList<int> range(int from, int to)
{
    QList<int> list;
    for (int i = from; i < to; ++i)
        list << i;
    return list;
}
} // namespace

TEST(EditorTitleFitTest, LabelWidthsByStyleAndScale)
{
    struct Case
    {
        EditorTitleBarType style;
        const char *label;
        qreal scale;
        qreal width;
    };
    const Case cases[] = {
        {EditorTitleBarType::labelAndIcon, "书架", 1.0, 50},
        {EditorTitleBarType::labelAndIcon, "行间线", 1.0, 50},
        {EditorTitleBarType::labelAndIcon, "智能排版", 1.0, 58},
        {EditorTitleBarType::labelAndIcon, "智能排版", 1.2, 69.6},
        {EditorTitleBarType::onlyIcon, "书架", 1.3, 52},
        {EditorTitleBarType::onlyIcon, "智能排版", 1.3, 52},
        {EditorTitleBarType::onlyLabel, "书架", 1.0, 52},
        {EditorTitleBarType::onlyLabel, "智能排版", 1.0, 66},
        {EditorTitleBarType::onlyLabel, "智能排版", 0.9, 59.4},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(EditorTitleFit::labelWidth(c.style, QString::fromUtf8(c.label), c.scale),
                         c.width)
            << c.label << " at " << c.scale;
    }
    EXPECT_DOUBLE_EQ(EditorTitleFit::syncWidth(1.3), 65); // the sync entry follows the scale
    EXPECT_DOUBLE_EQ(EditorTitleFit::dividerWidth(), 7);
}

TEST(EditorTitleFitTest, FitRuleTable)
{
    const QList<Entry> bar = barEntries(EditorTitleBarType::labelAndIcon, 1.0);
    qreal total = 0;
    for (const Entry &e : bar)
        total += e.width;
    ASSERT_DOUBLE_EQ(total, 934);

    struct Case
    {
        const char *name;
        QList<Entry> entries;
        qreal width;
        QList<int> shown;
        qreal cutWidth;
        QList<int> overflow;
    };
    const QList<Case> cases{
        {"everything fits at 940", bar, 940, range(0, 21), -1, {}},
        // available 899: up to the last separator 876, 更多设置 cannot be cut (23 < 38.7).
        {"939 applies the rule; 更多设置 goes", bar, 939, range(0, 19), -1, {20}},
        // available 360: up to 智能排版 uses 315, 查找替换 is cut to the rest 45.
        {"400 wide cuts 查找替换 to 45", bar, 400, range(0, 8), 45, range(8, 21)},
        // available 310: 智能排版 does not fit, the rest 53 is at least 2/3 of 58.
        {"350 wide cuts 智能排版 to 53", bar, 350, range(0, 7), 53, range(7, 21)},
        // available 290: rest 33 < 38.67, the cut falls before 智能排版.
        {"330 wide leaves 智能排版 whole in the popup", bar, 330, range(0, 6), -1, range(6, 21)},
        // available 105 (书架 目录 use 100): the separator does not fit; cut before it.
        {"a separator at the cut goes to the popup", bar, 145, {0, 1}, -1, range(2, 21)},
        // available 114: the separator fits (107), 同步 cannot be cut (7 < 33.3), and the
        // shown row would end in the separator.
        {"a trailing separator is trimmed", bar, 154, {0, 1}, -1, range(3, 21)},
        {"nothing fits", bar, 40, {}, -1, range(0, 21)},
        {"two thirds exactly is enough",
         {{30, false}, {30, false}, {30, false}},
         6 + 34 + 50,
         {0, 1},
         20,
         {2}},
    };
    for (const Case &c : cases) {
        const EditorTitleFit::Result result = EditorTitleFit::fit(c.entries, c.width);
        EXPECT_EQ(result.shown, c.shown) << c.name;
        EXPECT_DOUBLE_EQ(result.cutWidth, c.cutWidth) << c.name;
        EXPECT_EQ(result.overflow, c.overflow) << c.name;
    }
}
