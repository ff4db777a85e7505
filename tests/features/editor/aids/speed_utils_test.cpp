#include "aids_fixture.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/async_utils.h"
#include "features/editor/modules/speed/speed_utils.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_text.h"

#include <QSemaphore>
#include <QTest>

namespace {

Stat statRow(qint64 write, qint64 idle, qint64 all, qint64 txt)
{
    Stat row;
    row.writeDuration = write;
    row.idleDuration = idle;
    row.wordsAllInput = all;
    row.wordsTxtInput = txt;
    return row;
}

TEST(SpeedStateTest, StatesFollowTheIdleCountAndCarryTheirLabels)
{
    struct Case
    {
        int idle;
        SpeedState state;
        const char *label;
    };
    const Case cases[] = {
        {0, SpeedState::speeding, "计速中"},  {30, SpeedState::speeding, "计速中"},
        {31, SpeedState::idling, "空闲中"},   {1200, SpeedState::idling, "空闲中"},
        {1201, SpeedState::paused, "暂停中"}, {5000, SpeedState::paused, "暂停中"}};
    for (const Case &c : cases) {
        EXPECT_EQ(SpeedUtils::stateOf(c.idle), c.state) << c.idle;
        EXPECT_EQ(speedStateLabel(c.state), QString::fromUtf8(c.label)) << c.idle;
    }
    EXPECT_EQ(speedStateLabel(SpeedState::ready), QString::fromUtf8("未开始"));
    EXPECT_EQ(toString(SpeedState::paused), QStringLiteral("SpeedState.paused"));
    EXPECT_EQ(SpeedUtils::state(), SpeedState::ready);
}

TEST(SpeedStateTest, FiguresSubtractTheStartRowsNeverGoBelowZeroAndTruncate)
{
    struct Case
    {
        const char *name;
        QList<Stat> rows, start;
        bool onlyText;
        SpeedUtils::Figures expected;
    };
    const Case cases[] = {
        {"nothing yet", {}, {}, false, {0, 0, 0, 0, 0}},
        {"no writing time gives no speed",
         {statRow(0, 5000, 40, 30)},
         {},
         false,
         {40, 0, 5000, 0, 0}},
        // 100 words in 7 s: 51,428.57 per hour and 857.14 per minute, cut toward zero.
        {"truncated", {statRow(7000, 0, 100, 90)}, {}, false, {100, 7000, 0, 51428, 857}},
        {"words only", {statRow(7000, 0, 100, 90)}, {}, true, {90, 7000, 0, 46285, 771}},
        // The start day's rows as they were: 2 s writing, 50 words; now 62 s and 170 words.
        {"start subtracted",
         {statRow(62000, 3000, 170, 150)},
         {statRow(2000, 1000, 50, 40)},
         false,
         {120, 60000, 2000, 7200, 120}},
        // Deleting made the day's sum fall under the start: shown as 0, never negative.
        {"never below zero",
         {statRow(1000, 0, 10, 10)},
         {statRow(5000, 9000, 80, 70)},
         false,
         {0, 0, 0, 0, 0}},
        {"summed over days",
         {statRow(30000, 0, 30, 30), statRow(30000, 600, 30, 30)},
         {},
         false,
         {60, 60000, 600, 3600, 60}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SpeedUtils::figuresOf(c.rows, c.start, c.onlyText), c.expected) << c.name;
}

class SpeedUtilsTest : public AidsFixture
{
protected:
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            await(SpeedUtils::tick());
    }

    Stat today()
    {
        const QList<Stat> rows = myRowsOf(TimeUtils::today());
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }
};

TEST_F(SpeedUtilsTest, TwoChangesBeforeTheStartReadReturnGiveOneTicker)
{
    QCoro::Task<> first = SpeedUtils::tryStartSpeedService();
    QCoro::Task<> second = SpeedUtils::tryStartSpeedService();
    EXPECT_FALSE(SpeedUtils::isRunning());
    EXPECT_EQ(SpeedUtils::state(), SpeedState::ready);
    await(std::move(first));
    await(std::move(second));
    EXPECT_TRUE(SpeedUtils::isRunning());
    EXPECT_EQ(clock.pendingTimers(), 1);
    await(SpeedUtils::tryStartSpeedService());
    EXPECT_EQ(clock.pendingTimers(), 1);
    EXPECT_EQ(SpeedUtils::state(), SpeedState::speeding);
    EXPECT_EQ(SpeedUtils::startDay(), localMs(2026, 3, 10));
}

TEST_F(SpeedUtilsTest, TheClockTicksOnceASecondAndBooksWritingTime)
{
    await(SpeedUtils::tryStartSpeedService());
    for (int i = 0; i < 3; ++i) {
        clock.advance(1000);
        await(AppDb::barrier());
    }
    EXPECT_EQ(today().writeDuration, 3000);
    EXPECT_EQ(SpeedUtils::curWriteDuration().get(), 3000);
    EXPECT_EQ(SpeedUtils::idleSeconds(), 3);
}

TEST_F(SpeedUtilsTest, WritingForThirtySecondsIdleUpTo1200ThenNothingWhilePaused)
{
    await(SpeedUtils::tryStartSpeedService());
    tick(30);
    EXPECT_EQ(SpeedUtils::state(), SpeedState::speeding);
    EXPECT_EQ(today().writeDuration, 30000);
    EXPECT_EQ(today().idleDuration, 0);
    tick(1);
    EXPECT_EQ(SpeedUtils::state(), SpeedState::idling);
    EXPECT_EQ(SpeedUtils::stateObservable().get(), SpeedState::idling);
    tick(1169);
    EXPECT_EQ(SpeedUtils::idleSeconds(), 1200);
    EXPECT_EQ(SpeedUtils::state(), SpeedState::idling);
    EXPECT_EQ(today().idleDuration, 1170000);
    tick(1);
    EXPECT_EQ(SpeedUtils::state(), SpeedState::paused);
    EXPECT_EQ(today().idleDuration, 1170000);
    EXPECT_EQ(today().writeDuration, 30000);

    // Paused: the figures still follow the rows (a save from another window, say).
    await(StatHelper::recordToday(12, 15, 0, 0));
    tick(1);
    EXPECT_EQ(SpeedUtils::curWordCount().get(), 15);
    EXPECT_EQ(SpeedUtils::curSpeed().get(), 15 * 3600 / 30);
    EXPECT_EQ(SpeedUtils::curIdleDuration().get(), 1170000);

    // A change brings the run back to writing.
    await(SpeedUtils::tryStartSpeedService());
    EXPECT_EQ(SpeedUtils::state(), SpeedState::speeding);
    tick(1);
    EXPECT_EQ(today().writeDuration, 31000);
}

TEST_F(SpeedUtilsTest, TheStartDaysRowsAreSubtractedAndTheUnitSettingOnlyChoosesTheFigure)
{
    // Earlier today: 9 minutes of writing and 400 words.
    await(StatHelper::recordToday(380, 400, 540000, 60000));
    await(SpeedUtils::tryStartSpeedService());
    ASSERT_EQ(SpeedUtils::startStats().size(), 1);
    tick(10);
    await(StatHelper::recordToday(18, 20, 0, 0));
    tick(1);
    EXPECT_EQ(SpeedUtils::curWordCount().get(), 20);
    EXPECT_EQ(SpeedUtils::curWriteDuration().get(), 11000);
    EXPECT_EQ(SpeedUtils::curIdleDuration().get(), 0);
    EXPECT_EQ(SpeedUtils::curSpeed().get(), 6545);      // 20 / (11 / 3600) = 6545.45
    EXPECT_EQ(SpeedUtils::curSpeedMinute().get(), 109); // 20 / (11 / 60) = 109.09

    SettingUtils::isOnlyTextMode().setValue(true);
    tick(1);
    EXPECT_EQ(SpeedUtils::curWordCount().get(), 18);
    Settings::editorSpeed().isHourUnit.setValue(false);
    tick(1);
    EXPECT_EQ(SpeedUtils::curSpeed().get(), 18 * 3600000 / 13000);
    EXPECT_EQ(SpeedUtils::curSpeedMinute().get(), 18 * 60000 / 13000);
}

TEST_F(SpeedUtilsTest, ARunThatPassesMidnightKeepsSummingFromItsStartDay)
{
    clock.setNow(localMs(2026, 3, 10, 23, 59, 55));
    await(StatHelper::recordToday(5, 5, 1000, 0)); // before the run
    await(SpeedUtils::tryStartSpeedService());
    for (int i = 0; i < 10; ++i) {
        clock.advance(1000);
        await(AppDb::barrier());
    }
    EXPECT_EQ(TimeUtils::today(), localMs(2026, 3, 11));
    EXPECT_EQ(SpeedUtils::startDay(), localMs(2026, 3, 10));
    const QList<Stat> before = myRowsOf(localMs(2026, 3, 10));
    const QList<Stat> after = myRowsOf(localMs(2026, 3, 11));
    ASSERT_EQ(before.size(), 1);
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(before[0].writeDuration + after[0].writeDuration, 11000);
    EXPECT_EQ(SpeedUtils::curWriteDuration().get(), 10000);
    await(StatHelper::recordToday(7, 9, 0, 0)); // typed after midnight
    tick(1);
    EXPECT_EQ(SpeedUtils::curWordCount().get(), 9);
}

TEST_F(SpeedUtilsTest, ResetWhilePausedZeroesEverythingAndTheNextRunReadsItsStartAfresh)
{
    await(SpeedUtils::tryStartSpeedService());
    await(StatHelper::recordToday(30, 30, 0, 0));
    tick(1201);
    ASSERT_EQ(SpeedUtils::state(), SpeedState::paused);
    ASSERT_EQ(SpeedUtils::curWordCount().get(), 30);
    SpeedUtils::stopSpeedService();
    EXPECT_EQ(SpeedUtils::state(), SpeedState::ready);
    EXPECT_FALSE(SpeedUtils::isRunning());
    EXPECT_EQ(clock.pendingTimers(), 0);
    for (Observable<qint64> *figure :
         {&SpeedUtils::curWordCount(), &SpeedUtils::curWriteDuration(),
          &SpeedUtils::curIdleDuration(), &SpeedUtils::curSpeed(), &SpeedUtils::curSpeedMinute()})
        EXPECT_EQ(figure->get(), 0);
    EXPECT_TRUE(SpeedUtils::startStats().isEmpty());
    // The booked seconds stay in the row; the new run starts from them.
    await(SpeedUtils::tryStartSpeedService());
    ASSERT_EQ(SpeedUtils::startStats().size(), 1);
    EXPECT_EQ(SpeedUtils::startStats()[0].writeDuration, 30000);
    tick(1);
    EXPECT_EQ(SpeedUtils::curWriteDuration().get(), 1000);
    EXPECT_EQ(SpeedUtils::curWordCount().get(), 0);
}

TEST_F(SpeedUtilsTest, ATickWaitingOnTheStoreDuringAResetBringsNoOldFiguresBack)
{
    await(SpeedUtils::tryStartSpeedService());
    QCoro::Task<> pending = SpeedUtils::tick();
    SpeedUtils::stopSpeedService();
    await(std::move(pending));
    EXPECT_EQ(SpeedUtils::curWriteDuration().get(), 0);
    EXPECT_EQ(SpeedUtils::state(), SpeedState::ready);
}

// Two ticks and a chapter save meet on a store that is held up: each books into the one row
// of today, and no increment is lost.
TEST_F(SpeedUtilsTest, OverlappingTicksAndASaveShareTodaysRowOnASlowStore)
{
    putBook(QStringLiteral("b1"), QString::fromUtf8("书"));
    putChapter(QStringLiteral("c1"), QStringLiteral("b1"), 0, 0);
    await(SpeedUtils::tryStartSpeedService());

    auto gate = std::make_shared<QSemaphore>(0);
    unawaited(AppDb::run([gate](DbConnection &) { gate->acquire(); }));
    QCoro::Task<> first = SpeedUtils::tick();
    QCoro::Task<> second = SpeedUtils::tick();
    QCoro::Task<WriteResult> save =
        ArticleHelper::updateText(QStringLiteral("c1"), QString::fromUtf8("一二三四五"));
    QCoro::Task<> third = SpeedUtils::tick();
    gate->release();
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(await(std::move(save)), WriteResult::Written);
    await(std::move(third));

    const Stat row = today();
    EXPECT_EQ(row.writeDuration, 3000);
    EXPECT_EQ(row.wordsTxtInput, 5);
    EXPECT_EQ(SpeedUtils::curWordCount().get(), 5);
    EXPECT_EQ(SpeedUtils::curWriteDuration().get(), 3000);
}

TEST_F(SpeedUtilsTest, TheResetDialogAsksThenResets)
{
    openWindow(800, 600);
    await(SpeedUtils::tryStartSpeedService());
    tick(2);
    SpeedUtils::showResetDialog();
    TestUtils::drainEvents();
    auto *dialog = window->findChild<QvConfirmDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->findChild<QvText *>() != nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    TestUtils::drainEvents();
    EXPECT_TRUE(SpeedUtils::isRunning());
    EXPECT_TRUE(toasts.isEmpty());

    SpeedUtils::showResetDialog();
    TestUtils::drainEvents();
    dialog = window->findChild<QvConfirmDialog *>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    TestUtils::drainEvents();
    EXPECT_FALSE(SpeedUtils::isRunning());
    EXPECT_EQ(SpeedUtils::curWriteDuration().get(), 0);
    EXPECT_EQ(toasts, strs({"已重置本次计速"}));
}

} // namespace
