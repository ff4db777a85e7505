#include "features/reader/widgets/reader_clock.h"
#include "features/reader/widgets/reader_clock_state.h"
#include "support/fake_clock.h"

#include <QDateTime>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

qint64 localMs(int hour, int minute)
{
    return QDateTime(QDate(2026, 3, 10), QTime(hour, minute, 20)).toMSecsSinceEpoch();
}

TEST(ReaderClockTest, ShowsTheTwelveHourTimeWithoutAMarker)
{
    FakeClock clock(localMs(0, 30));
    QWidget page;
    auto *face = new ReaderClock(Qt::black, &page);
    page.show();
    EXPECT_EQ(face->text(), QStringLiteral("12:30"));
    const struct
    {
        int hour;
        int minute;
        const char *shown;
    } later[] = {{9, 7, "09:07"}, {12, 0, "12:00"}, {13, 5, "01:05"}, {23, 59, "11:59"}};
    for (const auto &time : later) {
        clock.setNow(localMs(time.hour, time.minute));
        clock.advance(1000);
        EXPECT_EQ(face->text(), QString::fromUtf8(time.shown));
    }
}

TEST(ReaderClockTest, AllClocksShareOneTimerCancelledWithTheLast)
{
    FakeClock clock(localMs(9, 41));
    ASSERT_EQ(clock.pendingTimers(), 0);
    QWidget page;
    auto first = std::make_unique<ReaderClock>(Qt::black, &page);
    auto second = std::make_unique<ReaderClock>(Qt::black, &page);
    auto third = std::make_unique<ReaderClock>(Qt::black, &page);
    page.show();
    EXPECT_EQ(ReaderClockState::clockCount(), 3);
    EXPECT_EQ(clock.pendingTimers(), 1);
    EXPECT_TRUE(ReaderClockState::timerRunning());

    // The time moves on for every clock at the next tick.
    clock.setNow(localMs(9, 42));
    clock.advance(1000);
    EXPECT_EQ(first->text(), QStringLiteral("09:42"));
    EXPECT_EQ(third->text(), QStringLiteral("09:42"));

    second->hide();
    first.reset();
    EXPECT_EQ(ReaderClockState::clockCount(), 1);
    EXPECT_TRUE(ReaderClockState::timerRunning());
    third.reset();
    EXPECT_EQ(ReaderClockState::clockCount(), 0);
    EXPECT_FALSE(ReaderClockState::timerRunning());
    EXPECT_EQ(clock.pendingTimers(), 0);

    // A clock shown again starts the timer again, once.
    second->show();
    EXPECT_EQ(ReaderClockState::clockCount(), 1);
    EXPECT_EQ(clock.pendingTimers(), 1);
    second->hide();
    second->hide();
    EXPECT_EQ(ReaderClockState::clockCount(), 0);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

} // namespace
