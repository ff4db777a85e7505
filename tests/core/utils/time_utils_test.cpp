#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/time_utils.h"
#include "support/fake_clock.h"
#include "support/test_utils.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <stdexcept>
#include <time.h>

namespace {

// Instants written in UTC, so that the expectations do not lean on the code under test;
// CTest runs every case with TZ=Europe/Berlin.
qint64 utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc()).toMSecsSinceEpoch();
}

// CTest is meant to run every case with TZ=Europe/Berlin, but the variable does not always
// reach a discovered test; the zone is set here as well, so the calendar rules below are
// checked in a zone with daylight-saving changes whatever the environment.
class TimeUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedZone = qgetenv("TZ");
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void TearDown() override
    {
        if (m_hadZone)
            qputenv("TZ", m_savedZone);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_savedZone;
    bool m_hadZone = false;
};

} // namespace

TEST_F(TimeUtilsTest, RunsInBerlinTime)
{
    // Winter: UTC+1; summer: UTC+2. Everything below depends on it.
    ASSERT_EQ(QDateTime::fromMSecsSinceEpoch(utc(2024, 1, 1, 0, 0)).offsetFromUtc(), 3600);
    ASSERT_EQ(QDateTime::fromMSecsSinceEpoch(utc(2024, 7, 1, 0, 0)).offsetFromUtc(), 7200);
}

TEST_F(TimeUtilsTest, FormatsByTheApplicationsPatterns)
{
    const qint64 afternoon = utc(2024, 3, 5, 14, 5, 7, 89);     // 15:05:07.089 in Berlin
    const qint64 pastMidnight = utc(2024, 7, 31, 22, 30, 0, 5); // 00:30:00.005 on 1 August
    const qint64 noon = utc(2024, 12, 24, 11, 0, 59, 999);      // 12:00:59.999
    struct Case
    {
        qint64 ms;
        const char16_t *format;
        const char16_t *expected;
    };
    const Case cases[] = {
        {afternoon, u"yyyy-MM-dd HH:mm:ss", u"2024-03-05 15:05:07"},
        {afternoon, u"yyyy-MM-dd HH:mm:ss.SSS", u"2024-03-05 15:05:07.089"},
        {afternoon, u"yyyy_MM_dd", u"2024_03_05"},
        {afternoon, u"yyyy-MM-dd HH:mm", u"2024-03-05 15:05"},
        {afternoon, u"yyyy-MM-dd", u"2024-03-05"},
        {afternoon, u"hh:mm", u"03:05"},
        {pastMidnight, u"hh:mm", u"12:30"},
        {pastMidnight, u"HH:mm:ss.SSS", u"00:30:00.005"},
        {pastMidnight, u"yyyy-MM-dd", u"2024-08-01"},
        {noon, u"hh:mm:ss.SSS", u"12:00:59.999"},
        {noon, u"HH", u"12"},
        {afternoon, u"M/d H:m:s", u"3/5 15:5:7"},
        {afternoon, u"yy'年' 'hh' ''", u"24年 hh '"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TimeUtils::msToStr(c.ms, QString::fromUtf16(c.format)),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.format).toStdString();
    EXPECT_EQ(TimeUtils::msToStr(afternoon), QStringLiteral("2024-03-05 15:05:07"));
}

TEST_F(TimeUtilsTest, FormattingOutsideTheRangeOfDatesThrows)
{
    EXPECT_NO_THROW(TimeUtils::msToStr(8'640'000'000'000'000));
    EXPECT_THROW(TimeUtils::msToStr(8'640'000'000'000'001), std::out_of_range);
    EXPECT_THROW(TimeUtils::msToStr(-8'640'000'000'000'001), std::out_of_range);
}

TEST_F(TimeUtilsTest, FriendlyTimeBoundaries)
{
    FakeClock clock(utc(2024, 3, 5, 14, 5, 7));
    const qint64 now = clock.nowMs();
    const std::pair<qint64, QString> cases[] = {
        {now + 5000, QStringLiteral("刚刚")},
        {now, QStringLiteral("刚刚")},
        {now - 29'999, QStringLiteral("刚刚")},
        {now - 30'000, QStringLiteral("30秒前")},
        {now - 59'999, QStringLiteral("59秒前")},
        {now - 60'000, QStringLiteral("1分钟前")},
        {now - 3'599'999, QStringLiteral("59分钟前")},
        {now - 3'600'000, QStringLiteral("2024-03-05 14:05")},
        {now - 86'400'000 * 400LL, QStringLiteral("2023-01-30 15:05")},
    };
    for (const auto &[ms, expected] : cases)
        EXPECT_EQ(TimeUtils::getFriendlyTime(ms), expected) << now - ms;
}

TEST_F(TimeUtilsTest, DurationTexts)
{
    const std::pair<qint64, QString> words[] = {
        {90'061'000, QStringLiteral("1天1小时1分1秒")},
        {61'000, QStringLiteral("1分1秒")},
        {1000, QStringLiteral("1秒")},
        {3'600'000, QStringLiteral("1小时0分0秒")},
        {86'400'000, QStringLiteral("1天0小时0分0秒")},
        {0, QStringLiteral("0秒")},
        {999, QStringLiteral("0秒")},
        {60'000, QStringLiteral("1分0秒")},
    };
    for (const auto &[ms, expected] : words)
        EXPECT_EQ(TimeUtils::msToDurationStr(ms), expected) << ms;

    const std::pair<qint64, QString> digits[] = {
        {3'723'000, QStringLiteral("01:02:03")},
        {-61'000, QStringLiteral("-00:01:01")},
        {100 * 3'600'000LL, QStringLiteral("100:00:00")},
        {0, QStringLiteral("00:00:00")},
        {59'999, QStringLiteral("00:00:59")},
        {86'400'000, QStringLiteral("24:00:00")},
    };
    for (const auto &[ms, expected] : digits)
        EXPECT_EQ(TimeUtils::msToDurationDigits(ms), expected) << ms;
}

TEST_F(TimeUtilsTest, TodayIsThePassedLocalMidnightAcrossDaylightSavingChanges)
{
    struct Case
    {
        qint64 now;
        qint64 midnight;
    };
    const Case cases[] = {
        // 29 March 2026: clocks go forward at 02:00; the day has 23 hours.
        {utc(2026, 3, 28, 23, 0, 1), utc(2026, 3, 28, 23, 0)},
        {utc(2026, 3, 29, 21, 59, 59), utc(2026, 3, 28, 23, 0)},
        {utc(2026, 3, 29, 22, 0, 1), utc(2026, 3, 29, 22, 0)},
        // 25 October 2026: clocks go back at 03:00; the day has 25 hours.
        {utc(2026, 10, 24, 22, 0, 1), utc(2026, 10, 24, 22, 0)},
        {utc(2026, 10, 25, 22, 59, 59), utc(2026, 10, 24, 22, 0)},
        {utc(2026, 10, 25, 23, 0, 1), utc(2026, 10, 25, 23, 0)},
    };
    FakeClock clock;
    for (const Case &c : cases) {
        clock.setNow(c.now);
        EXPECT_EQ(TimeUtils::today(), c.midnight) << TimeUtils::msToStr(c.now).toStdString();
    }
}

TEST_F(TimeUtilsTest, ClockSearchPageAsksForTheTime)
{
    EXPECT_EQ(TimeUtils::clockSearchUrl(QStringLiteral("https://www.baidu.com"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://www.baidu.com/s?word=%E6%97%B6%E9%97%B4"));
    EXPECT_EQ(TimeUtils::clockSearchUrl(QStringLiteral("search.example.org"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://search.example.org/s?word=%E6%97%B6%E9%97%B4"));

    await(KvStore::init());
    SettingUtils::timeSearchHost().setValue(QStringLiteral("https://time.example.net"));
    EXPECT_EQ(TimeUtils::clockSearchUrl().toString(QUrl::FullyEncoded),
              QStringLiteral("https://time.example.net/s?word=%E6%97%B6%E9%97%B4"));
}
