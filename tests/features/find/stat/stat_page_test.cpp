#include "core/setting/setting_utils.h"
#include "features/find/stat/stat_chart_card.h"
#include "features/find/stat/stat_page.h"
#include "features/find/stat/stat_page_logic.h"
#include "stat_fixture.h"
#include "widgets/qv_chart/qv_bar_chart.h"
#include "widgets/qv_chart/qv_line_chart.h"
#include "widgets/qv_chart/qv_pie_chart.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_dialog/qv_dialog_title_bar_desktop.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_text.h"

#include <QSignalSpy>

namespace {

constexpr const char *kOther = "device0000000000000000000000000b";
constexpr const char *kThird = "device0000000000000000000000000c";

QList<qint64> valuesOf(const QList<QvSpot> &spots)
{
    QList<qint64> values;
    for (const QvSpot &spot : spots)
        values.append(spot.value);
    return values;
}

QStringList labelsOf(const QList<QvSpot> &spots)
{
    QStringList labels;
    for (const QvSpot &spot : spots)
        labels.append(spot.label);
    return labels;
}

class StatPageTest : public StatWindowFixture
{
protected:
    // Three devices write on 2026-03-05 and 03-08; 03-04, the first day of the week shown,
    // has no rows, so it takes the latest row before it (03-01).
    void putWeek()
    {
        const QString mine = QString::fromLatin1(kDevice);
        const QString other = QString::fromLatin1(kOther);
        const QString third = QString::fromLatin1(kThird);
        putStat(QStringLiteral("s1"), localMs(2026, 3, 1), 80, 90, 4, 5, 100, mine);
        putStat(QStringLiteral("s2"), localMs(2026, 3, 5), 100, 150, 10, 15, 200, mine);
        putStat(QStringLiteral("s3"), localMs(2026, 3, 5), 120, 170, 5, 7, 300, other);
        putStat(QStringLiteral("s4"), localMs(2026, 3, 5), 110, 160, 1, 2, 250, third);
        putStat(QStringLiteral("s5"), localMs(2026, 3, 8), 200, 260, 30, 40, 400, third);
        // A deleted row counts for nothing.
        putStat(QStringLiteral("s6"), localMs(2026, 3, 9), 999, 999, 99, 99, 500, other,
                QStringLiteral("del"));
        putBook(QStringLiteral("b1"), QString::fromUtf8("长夜"));
        putBook(QStringLiteral("b2"), QString::fromUtf8("短歌"));
        putBook(QStringLiteral("b3"), QString::fromUtf8("已删"), QStringLiteral("del"));
        putBook(QStringLiteral("b4"), QString::fromUtf8("空书"));
        putChapter(QStringLiteral("c1"), QStringLiteral("b1"), 30, 40);
        putChapter(QStringLiteral("c2"), QStringLiteral("b1"), 1000, 1000, QStringLiteral("del"));
        putChapter(QStringLiteral("c3"), QStringLiteral("b2"), 50, 60);
        putChapter(QStringLiteral("c4"), QStringLiteral("b3"), 70, 80);
    }

    // Opens the dialog and waits for its first figures.
    StatPage *openDialog()
    {
        StatPage *page = StatPage::start();
        if (page->logic()->statBean.get().totalSpots.isEmpty()) {
            QSignalSpy loaded(page->logic()->statBean.notifier(), &ObservableSignal::changed);
            EXPECT_TRUE(loaded.wait(5000));
        }
        TestUtils::drainEvents();
        return page;
    }

    QvItem *sheetItem(const QString &name)
    {
        Route *top = navigator()->currentRoute();
        if (!top)
            return nullptr;
        for (QvItem *item : top->content()->findChildren<QvItem *>()) {
            if (item->nameText()->text() == name)
                return item;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(StatPageTest, OpensAtSevenDaysWithTheFiguresOfEveryDevice)
{
    putWeek();
    openWindow(1200, 800);
    StatPage *page = openDialog();
    auto *dialog = qobject_cast<QvDialog *>(navigator()->currentRoute()->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_DOUBLE_EQ(dialog->dialogWidth(), 900);
    EXPECT_EQ(page->width(), 900);
    EXPECT_EQ(page->height(), 560);
    auto *titleBar = page->findChild<QvDialogTitleBarDesktop *>();
    ASSERT_NE(titleBar, nullptr);
    EXPECT_EQ(titleBar->titleText()->text(), QString::fromUtf8("字数统计"));
    EXPECT_EQ(page->totalCard()->titleText()->text(), QString::fromUtf8("累计字数"));
    EXPECT_EQ(page->inputCard()->titleText()->text(), QString::fromUtf8("输入字数"));
    EXPECT_EQ(page->totalCard()->linkText()->text(), QString::fromUtf8("近7天 >"));
    EXPECT_EQ(page->logic()->days.get(), Days::day7);

    const QList<QvSpot> totals = page->lineChart()->spots();
    EXPECT_EQ(labelsOf(totals),
              strs({"03/04", "03/05", "03/06", "03/07", "03/08", "03/09", "03/10"}));
    // With symbols (the default): the newest row of a day, over all devices; a day without
    // rows repeats the day before; the first day takes the last row before it.
    EXPECT_EQ(valuesOf(totals), (QList<qint64>{90, 170, 170, 170, 260, 260, 260}));
    EXPECT_EQ(valuesOf(page->barChart()->spots()), (QList<qint64>{0, 24, 0, 0, 40, 0, 0}));
    EXPECT_EQ(labelsOf(page->barChart()->spots()), labelsOf(totals));
    // Books not deleted, largest first, deleted chapters left out.
    const QList<QvSpot> books = page->pieChart()->spots();
    EXPECT_EQ(labelsOf(books), strs({"短歌", "长夜", "空书"}));
    EXPECT_EQ(valuesOf(books), (QList<qint64>{60, 40, 0}));
}

TEST_F(StatPageTest, ThePeriodSheetReloadsByTheTextOnlySettingAndCloses)
{
    putWeek();
    openWindow(1200, 800);
    StatPage *page = openDialog();
    SettingUtils::isOnlyTextMode().setValue(true);
    // Figures are read only when asked: the open dialog keeps its numbers.
    TestUtils::drainEvents();
    EXPECT_EQ(page->lineChart()->spots()[1].value, 170);

    QvText *link = page->inputCard()->linkText();
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    TestUtils::drainEvents();
    ASSERT_EQ(navigator()->currentRoute()->content()->objectName(), QStringLiteral("QvListDialog"));
    QvItem *week = sheetItem(QString::fromUtf8("近7天"));
    QvItem *month = sheetItem(QString::fromUtf8("近30天"));
    ASSERT_NE(week, nullptr);
    ASSERT_NE(month, nullptr);
    ASSERT_NE(sheetItem(QString::fromUtf8("近100天")), nullptr);
    EXPECT_TRUE(qobject_cast<QvItemCheckBox *>(week->trailing())->isChecked());
    EXPECT_FALSE(qobject_cast<QvItemCheckBox *>(month->trailing())->isChecked());

    QSignalSpy loaded(page->logic()->statBean.notifier(), &ObservableSignal::changed);
    QTest::mouseClick(month, Qt::LeftButton, {}, month->rect().center());
    ASSERT_TRUE(loaded.wait(5000));
    TestUtils::drainEvents();
    EXPECT_EQ(page->logic()->days.get(), Days::day30);
    EXPECT_EQ(sheetItem(QString::fromUtf8("近30天")), nullptr); // the sheet has closed
    EXPECT_EQ(page->totalCard()->linkText()->text(), QString::fromUtf8("近30天 >"));
    const QList<QvSpot> totals = page->lineChart()->spots();
    ASSERT_EQ(totals.size(), 30);
    EXPECT_EQ(totals.first().label, QStringLiteral("02/09"));
    EXPECT_EQ(totals.last().label, QStringLiteral("03/10"));
    // Words without symbols now.
    EXPECT_EQ(totals[23].label, QStringLiteral("03/04"));
    EXPECT_EQ(totals[23].value, 80); // repeats 03-01
    EXPECT_EQ(totals[20].value, 80);
    EXPECT_EQ(totals[19].value, 0); // nothing on or before 02-28
    EXPECT_EQ(totals[24].value, 120);
    EXPECT_EQ(totals[27].value, 200);
    EXPECT_EQ(page->barChart()->spots()[24].value, 16);
    EXPECT_EQ(valuesOf(page->pieChart()->spots()), (QList<qint64>{50, 30, 0}));
    // Thirty days show every fourth label.
    EXPECT_EQ(page->barChart()->bottomLabels().count(QString()), 30 - 8);
}

TEST_F(StatPageTest, AClosedDialogIsLeftAloneAndTheNextOpensAtSevenDays)
{
    putWeek();
    openWindow(1200, 800);
    StatPage *first = StatPage::start();
    QPointer<StatPageLogic> logic(first->logic());
    logic->selectDays(Days::day100);
    // Closed before its loads have ended.
    ASSERT_TRUE(navigator()->remove(navigator()->currentRoute()));
    db([](DbConnection &) {});
    TestUtils::drainEvents();
    EXPECT_TRUE(logic.isNull());

    StatPage *second = openDialog();
    EXPECT_EQ(second->logic()->days.get(), Days::day7);
    EXPECT_EQ(second->lineChart()->spots().size(), 7);
}

TEST_F(StatPageTest, CalendarDaysAcrossTheSummerTimeChange)
{
    // Berlin moves its clocks on 2026-03-29; the week shown runs across it.
    clock.setNow(localMs(2026, 4, 1, 0, 30));
    putStat(QStringLiteral("a"), localMs(2026, 3, 29), 10, 10, 3, 3, 1,
            QString::fromLatin1(kDevice));
    putStat(QStringLiteral("b"), localMs(2026, 3, 30), 20, 20, 4, 4, 2,
            QString::fromLatin1(kOther));
    openWindow(1200, 800);
    StatPage *page = openDialog();
    EXPECT_EQ(labelsOf(page->barChart()->spots()),
              strs({"03/26", "03/27", "03/28", "03/29", "03/30", "03/31", "04/01"}));
    EXPECT_EQ(valuesOf(page->barChart()->spots()), (QList<qint64>{0, 0, 0, 3, 4, 0, 0}));
    EXPECT_EQ(valuesOf(page->lineChart()->spots()), (QList<qint64>{0, 0, 0, 10, 20, 20, 20}));
}

TEST_F(StatPageTest, TouchesOnTheTitleLineReachTheChart)
{
    putWeek();
    openWindow(1200, 800);
    StatPage *page = openDialog();
    QvLineChart *line = page->lineChart();
    QTest::mouseClick(line->viewport(), Qt::LeftButton, {}, line->spotPosition(2).toPoint());
    ASSERT_EQ(line->showingTooltips.get(), (QList<QList<int>>{{2}}));
    // The title lies over the chart's top inset: a click on it is the chart's inset click.
    // A click through the window at the title's middle goes past the title to the chart.
    QvText *title = page->totalCard()->titleText();
    const QPoint onTitle = title->mapTo(window.get(), title->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onTitle);
    EXPECT_TRUE(line->showingTooltips.get().isEmpty());
    // The link takes its own clicks and leaves the chart's touch as it is.
    QTest::mouseClick(line->viewport(), Qt::LeftButton, {}, line->spotPosition(2).toPoint());
    QvText *link = page->totalCard()->linkText();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      link->mapTo(window.get(), link->rect().center()));
    TestUtils::drainEvents();
    EXPECT_NE(sheetItem(QString::fromUtf8("近100天")), nullptr);
    EXPECT_EQ(line->showingTooltips.get(), (QList<QList<int>>{{2}}));
    ASSERT_TRUE(navigator()->remove(navigator()->currentRoute()));
    TestUtils::drainEvents();
    // The bar chart below it takes its own touches.
    QvBarChart *bar = page->barChart();
    QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->barRect(4).center().toPoint());
    EXPECT_EQ(bar->touchedIndex.get(), 4);
}
