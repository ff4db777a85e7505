#include "core/utils/debounce_utils.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

TEST(DebounceUtilsTest, ThrottleAcceptsAgainAfterExactlyOneSecondPerKey)
{
    FakeClock clock;
    EXPECT_TRUE(DebounceUtils::check(QStringLiteral("windowClose")));
    clock.advance(999);
    EXPECT_FALSE(DebounceUtils::check(QStringLiteral("windowClose")));
    EXPECT_TRUE(DebounceUtils::check(QStringLiteral("login_phone"))) << "keys are independent";
    clock.advance(1);
    // A refused call records nothing, so 1000 ms after the accepted one passes.
    EXPECT_TRUE(DebounceUtils::check(QStringLiteral("windowClose")));
    EXPECT_FALSE(DebounceUtils::check(QStringLiteral("windowClose")));
}

// The wall clock may be set back (by hand or by time sync): a key accepted "in the future"
// must not stay refused until the clock catches up.
TEST(DebounceUtilsTest, ThrottleAcceptsAgainWhenTheClockWentBack)
{
    FakeClock clock;
    EXPECT_TRUE(DebounceUtils::check(QStringLiteral("bind_qq")));
    clock.setNow(clock.nowMs() - 3'600'000);
    EXPECT_TRUE(DebounceUtils::check(QStringLiteral("bind_qq")));
    clock.advance(500);
    EXPECT_FALSE(DebounceUtils::check(QStringLiteral("bind_qq")));
}

TEST(DebounceUtilsTest, DelayRunsOnceAfterTheLastCall)
{
    FakeClock clock;
    int runs = 0;
    qint64 ranAt = 0;
    const QString key = QStringLiteral("homeRefreshList");
    for (int i = 0; i < 3; ++i) {
        DebounceUtils::delay(
            key,
            [&] {
                ++runs;
                ranAt = clock.nowMs();
            },
            2000);
        clock.advance(1000);
    }
    EXPECT_EQ(runs, 0);
    const qint64 thirdCall = clock.nowMs() - 1000;
    clock.advance(1000);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranAt, thirdCall + 2000);
    EXPECT_FALSE(DebounceUtils::isPending(key));
    clock.advance(10'000);
    EXPECT_EQ(runs, 1);
}

TEST(DebounceUtilsTest, ActionMayScheduleItsOwnKeyAgain)
{
    FakeClock clock;
    int runs = 0;
    const QString key = QStringLiteral("bookLogicRefreshBook");
    std::function<void()> again = [&] {
        if (++runs == 1)
            DebounceUtils::delay(key, again, 5000);
    };
    DebounceUtils::delay(key, again, 5000);
    clock.advance(5000);
    EXPECT_TRUE(DebounceUtils::isPending(key));
    clock.advance(5000);
    EXPECT_EQ(runs, 2);
}
