#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/setting/setting_utils.h"
#include "db_fixture.h"

namespace {

class StatTest : public DbFixture
{
protected:
    void putStat(const QString &id, qint64 date, qint64 total, qint64 input, qint64 updateTime,
                 const QString &device = QString::fromLatin1(kDevice))
    {
        db([=](DbConnection &c) {
            DbStatement s = c.prepare("INSERT INTO tb_stat (id, sync, createTime, updateTime, "
                                      "date, wordsTxtTotal, wordsAllTotal, wordsTxtInput, "
                                      "wordsAllInput, deviceId) VALUES (?, '', 1, ?, ?, ?, ?, ?, "
                                      "?, ?)");
            s.bindAll(id, updateTime, date, total, total, input, input, device);
            s.exec();
        });
    }
    QList<Stat> today()
    {
        return db(
            [](DbConnection &c) { return AppDb::statDao().queryByDate(c, TimeUtils::today()); });
    }
    void putChapter(const QString &id, const QString &bookId, qint64 words)
    {
        db([=](DbConnection &c) {
            DbStatement s = c.prepare("INSERT INTO tb_article (id, sync, createTime, updateTime, "
                                      "name, type, bookId, volumeId, seq, wordsNumText, "
                                      "wordsNumAll, text) VALUES (?, 'add', 1, 1, 'c', 'chapter', "
                                      "?, '', 1, ?, ?, '')");
            s.bindAll(id, bookId, words, words * 2);
            s.exec();
        });
    }
};

} // namespace

TEST_F(StatTest, RecordTodayRules)
{
    putChapter(QStringLiteral("c1"), QStringLiteral("b"), 10);
    await(StatHelper::recordToday(0, 0, 0, 0));
    QList<Stat> rows = today();
    ASSERT_EQ(rows.size(), 1);
    const Stat first = rows.first();
    EXPECT_EQ(first.sync, QStringLiteral("add"));
    EXPECT_EQ(first.date, localMs(2026, 3, 10));
    EXPECT_EQ(first.wordsTxtTotal, 10);
    EXPECT_EQ(first.wordsAllTotal, 20);
    EXPECT_EQ(first.wordsAllInput, 0);
    EXPECT_EQ(first.deviceId, QString::fromLatin1(kDevice));

    // table of (txt, all, write, idle) calls and the row after each.
    struct Case
    {
        qint64 txt, all, write, idle;
        qint64 txtAfter, allAfter, writeAfter, idleAfter;
        bool written;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, false}, // nothing differs: nothing written
        {3, 3, 0, 0, 3, 3, 0, 0, true},
        {-5, -5, 0, 0, 0, 0, 0, 0, true},    // the sum never goes below 0
        {0, 0, -1000, 0, 0, 0, 0, 0, false}, // a negative duration counts as 0
        {0, 0, 1000, 0, 0, 0, 1000, 0, true},
        {0, 0, 0, 1000, 0, 0, 1000, 1000, true},
    };
    qint64 lastUpdate = first.updateTime;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.txt * 100 + c.write);
        clock.advance(10);
        await(StatHelper::recordToday(c.txt, c.all, c.write, c.idle));
        rows = today();
        ASSERT_EQ(rows.size(), 1);
        const Stat &row = rows.first();
        EXPECT_EQ(row.wordsTxtInput, c.txtAfter);
        EXPECT_EQ(row.wordsAllInput, c.allAfter);
        EXPECT_EQ(row.writeDuration, c.writeAfter);
        EXPECT_EQ(row.idleDuration, c.idleAfter);
        EXPECT_EQ(row.updateTime != lastUpdate, c.written);
        lastUpdate = row.updateTime;
    }
    // Changed totals alone write the row; a pushed row becomes "update".
    db([](DbConnection &c) { c.execScript("UPDATE tb_stat SET sync = ''"); });
    putChapter(QStringLiteral("c2"), QStringLiteral("b"), 5);
    await(StatHelper::recordToday(0, 0, 0, 0));
    EXPECT_EQ(today().first().wordsTxtTotal, 15);
    EXPECT_EQ(today().first().sync, QStringLiteral("update"));
}

TEST_F(StatTest, OtherDevicesRowsAreNeverWritten)
{
    putStat(QStringLiteral("other"), TimeUtils::today(), 99, 7, 5, QStringLiteral("another"));
    await(StatHelper::recordToday(1, 1, 0, 0));
    const QList<Stat> rows = today();
    ASSERT_EQ(rows.size(), 2);
    for (const Stat &row : rows) {
        if (row.deviceId == QLatin1String("another")) {
            EXPECT_EQ(row.wordsAllInput, 7);
        } else {
            EXPECT_EQ(row.wordsAllInput, 1);
        }
    }
    const QList<Stat> mine = await(StatHelper::queryCurDeviceStat(0, TimeUtils::today()));
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine.first().deviceId, QString::fromLatin1(kDevice));
}

TEST_F(StatTest, WordStatCarriesTotalsOverDaysWithoutRows)
{
    // Rows only three days before the seven-day period.
    putStat(QStringLiteral("old1"), localMs(2026, 3, 1), 100, 5, 10);
    putStat(QStringLiteral("old2"), localMs(2026, 3, 1), 120, 5, 20);
    putStat(QStringLiteral("older"), localMs(2026, 2, 20), 50, 5, 30);
    const StatBean bean = await(StatHelper::queryWordStat(Days::day7));
    ASSERT_EQ(bean.totalSpots.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(bean.totalSpots[i].value, 120) << i;
        EXPECT_EQ(bean.inputSpots[i].value, 0) << i;
    }
    EXPECT_EQ(bean.totalSpots.first().label, QStringLiteral("03/04"));
    EXPECT_EQ(bean.totalSpots.last().label, QStringLiteral("03/10"));
}

TEST_F(StatTest, WordStatOfADayWithTwoDevices)
{
    const qint64 day = localMs(2026, 3, 9);
    putStat(QStringLiteral("x"), day, 300, 10, 50);
    putStat(QStringLiteral("y"), day, 200, 15, 90, QStringLiteral("another")); // written last
    SettingUtils::isOnlyTextMode().setValue(true);
    const StatBean bean = await(StatHelper::queryWordStat(Days::day7));
    EXPECT_EQ(bean.totalSpots[5].label, QStringLiteral("03/09"));
    EXPECT_EQ(bean.totalSpots[5].value, 200);
    EXPECT_EQ(bean.inputSpots[5].value, 25);
    EXPECT_EQ(bean.totalSpots[6].value, 200); // today without rows repeats the day before
    EXPECT_EQ(bean.totalSpots[0].value, 0);   // nothing on or before the first day
}

TEST_F(StatTest, CalendarDaysAcrossTheDaylightSavingChange)
{
    // Berlin moves to summer time on 2026-03-29; the 30-day period runs across it.
    clock.setNow(localMs(2026, 4, 2, 0, 30));
    for (int d = 25; d <= 31; ++d)
        putStat(QStringLiteral("m%1").arg(d), localMs(2026, 3, d), d, d, d);
    const StatBean bean = await(StatHelper::queryWordStat(Days::day30));
    ASSERT_EQ(bean.totalSpots.size(), 30);
    QStringList labels;
    for (const QvSpot &spot : bean.totalSpots)
        labels.append(spot.label);
    EXPECT_EQ(labels.first(), QStringLiteral("03/04"));
    EXPECT_EQ(labels.last(), QStringLiteral("04/02"));
    EXPECT_EQ(labels.count(QStringLiteral("03/29")), 1);
    EXPECT_EQ(labels.count(QStringLiteral("03/30")), 1);
    for (int d = 25; d <= 31; ++d) {
        const qsizetype i = labels.indexOf(QStringLiteral("03/%1").arg(d));
        ASSERT_GE(i, 0) << d;
        EXPECT_EQ(bean.inputSpots[i].value, d) << d;
    }
}

TEST_F(StatTest, BookSpotsAndCounts)
{
    db([](DbConnection &c) {
        c.execScript("INSERT INTO tb_book (id, sync, name, seq, groupId, createTime) VALUES "
                     "('top', '', '顶层', 1, '', 1), ('inner', '', '组内', 2, 'g', 1), "
                     "('gone', 'del', '已删', 3, '', 1)");
    });
    putChapter(QStringLiteral("c1"), QStringLiteral("top"), 3);
    putChapter(QStringLiteral("c2"), QStringLiteral("inner"), 8);
    SettingUtils::isOnlyTextMode().setValue(false);
    const StatBean bean = await(StatHelper::queryWordStat(Days::day7));
    ASSERT_EQ(bean.bookSpots.size(), 2);
    EXPECT_EQ(bean.bookSpots[0], (QvSpot{QStringLiteral("组内"), 16}));
    EXPECT_EQ(bean.bookSpots[1], (QvSpot{QStringLiteral("顶层"), 6}));
    EXPECT_EQ(await(StatHelper::queryWordCount()), 22);
    EXPECT_EQ(await(StatHelper::queryChapterCount()), 2);
    EXPECT_EQ(await(StatHelper::queryBookCount()), 2);
}
