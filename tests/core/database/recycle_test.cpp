#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_recycle/recycle_dao.h"
#include "core/database/tb_recycle/recycle_helper.h"
#include "db_fixture.h"

namespace {

class RecycleTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        SyncNeed::isNeedSync().set(false);
    }
    // An entry deleted at the given moment.
    Recycle entry(const QString &name, qint64 deletedAt,
                  const QString &type = QStringLiteral("chapter"))
    {
        const qint64 now = TimeUtils::now();
        clock.setNow(deletedAt);
        Article article;
        article.name = name;
        article.type = type;
        article.text = QStringLiteral("旧文") + name;
        article.wordsNumText = 99;
        article.wordsNumAll = 99;
        await(RecycleHelper::insert(article, QStringLiteral("长夜")));
        clock.setNow(now);
        for (const Recycle &stored :
             db([](DbConnection &c) { return AppDb::recycleDao().queryList(c, 0); })) {
            if (stored.name == name)
                return stored;
        }
        ADD_FAILURE() << "entry not stored";
        return {};
    }
    QStringList listed()
    {
        QStringList names;
        for (const Recycle &e : await(RecycleHelper::queryAll()))
            names.append(e.name);
        return names;
    }
    QStringList storedNames()
    {
        return db([](DbConnection &c) {
            return c.queryColumn("SELECT name FROM tb_recycle ORDER BY updateTime");
        });
    }
};

} // namespace

TEST_F(RecycleTest, DaysLeftCountFromTodaysMidnight)
{
    // Today is 2026-03-10 (12:00).
    const qint64 deadline = localMs(2026, 2, 8);
    EXPECT_EQ(RecycleHelper::getDeadlineTime(), deadline);
    struct Case
    {
        const char *name;
        qint64 deletedAt;
        qint64 daysLeft;
        bool listed;
    };
    const std::vector<Case> cases = {
        {"today 15:00", localMs(2026, 3, 10, 15), 30, true},
        {"today 00:00", localMs(2026, 3, 10), 30, true},
        {"yesterday 23:00", localMs(2026, 3, 9, 23), 29, true},
        {"30 days ago 10:00", localMs(2026, 2, 8, 10), 0, true},
        {"exactly at the deadline", deadline, 0, true},
        {"a millisecond older", deadline - 1, -1, false},
        {"31 days ago", localMs(2026, 2, 7, 10), -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Recycle e = entry(QString::fromUtf8(c.name), c.deletedAt);
        EXPECT_EQ(RecycleHelper::getSurplusDays(e), c.daysLeft);
        EXPECT_EQ(listed().contains(e.name), c.listed);
    }
    // Newest deletion first.
    EXPECT_EQ(listed(), strs({"today 15:00", "today 00:00", "yesterday 23:00", "30 days ago 10:00",
                              "exactly at the deadline"}));
}

TEST_F(RecycleTest, ThePurgeRemovesOnlyExpiredEntriesAndRaisesTheFlagOnlyThen)
{
    const qint64 deadline = RecycleHelper::getDeadlineTime();
    entry(QStringLiteral("边界"), deadline);
    entry(QStringLiteral("最后一天"), localMs(2026, 2, 8, 10));
    await(RecycleHelper::deleteExpired());
    EXPECT_EQ(storedNames(), strs({"边界", "最后一天"}));
    EXPECT_FALSE(SyncNeed::isNeedSync().get());

    entry(QStringLiteral("过期"), deadline - 1);
    await(RecycleHelper::deleteExpired());
    EXPECT_EQ(storedNames(), strs({"边界", "最后一天"}));
    EXPECT_TRUE(SyncNeed::isNeedSync().get());

    // The next day's start purges the last day's entries.
    clock.setNow(localMs(2026, 3, 11, 0, 0, 1));
    await(RecycleHelper::deleteExpired());
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_TRUE(eventsOf<EventArticleDelete>().empty());
}

TEST_F(RecycleTest, DeletingForGoodLeavesATombstoneOnlyForSyncedEntries)
{
    const Recycle fresh = entry(QStringLiteral("未同步"), TimeUtils::now());
    const Recycle synced = entry(QStringLiteral("已同步"), TimeUtils::now());
    db([](DbConnection &c) {
        c.execScript("UPDATE tb_recycle SET sync = '' WHERE name = '已同步'");
    });
    await(RecycleHelper::deleteList({fresh, synced}));
    EXPECT_TRUE(listed().isEmpty());
    const QStringList rows = db([](DbConnection &c) {
        return c.queryColumn("SELECT name || ':' || sync FROM tb_recycle");
    });
    EXPECT_EQ(rows, QStringList{QStringLiteral("已同步:del")});
}

TEST_F(RecycleTest, ClearingAlsoRemovesExpiredEntries)
{
    entry(QStringLiteral("新"), TimeUtils::now());
    entry(QStringLiteral("过期"), localMs(2025, 1, 1));
    await(RecycleHelper::clearAll());
    EXPECT_TRUE(storedNames().isEmpty());
}

TEST_F(RecycleTest, RecoveryBringsEntriesBackAsNewArticlesCountedAfresh)
{
    const Book b = *await(BookHelper::insert(QStringLiteral("长夜"), QString(), QString(),
                                             QString(), false, false, QString()));
    Recycle note = entry(QStringLiteral("人物小传"), TimeUtils::now(), QStringLiteral("relate"));
    Recycle second = entry(QStringLiteral("第二"), TimeUtils::now());
    clearEvents();

    EXPECT_EQ(await(RecycleHelper::recovery({note, second}, b, ArticleHelper::chapterType())), 2);

    const QList<Article> chapters =
        await(ArticleHelper::queryArticles(ArticleHelper::chapterType(), b.id, QString()));
    ASSERT_EQ(chapters.size(), 2);
    EXPECT_EQ(chapters[0].name, QStringLiteral("人物小传"));
    EXPECT_EQ(chapters[0].volumeId, QString());
    EXPECT_EQ(chapters[0].text, QStringLiteral("旧文人物小传"));
    EXPECT_EQ(chapters[0].wordsNumAll, 6); // counted afresh, not the entry's 99
    EXPECT_EQ(chapters[1].name, QStringLiteral("第二"));
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_EQ(eventsOf<EventArticleAdd>().size(), 2u);
    EXPECT_EQ(eventsOf<EventArticleUpdate>().size(), 2u);
    EXPECT_TRUE(SyncNeed::isNeedSync().get());
}

TEST_F(RecycleTest, DeletingAnArticleCopiesWhatIsStoredThen)
{
    const Book b = *await(BookHelper::insert(QStringLiteral("长夜"), QString(), QString(),
                                             QString(), false, false, QString()));
    const Article screenCopy = *await(ArticleHelper::insert(
        ArticleHelper::chapterType(), QStringLiteral("一"), b.id, QString(), false));
    await(ArticleHelper::updateText(screenCopy.id, QStringLiteral("刚刚保存的一句话")));
    clock.advance(1000);
    await(ArticleHelper::remove(screenCopy, true));
    const QList<Recycle> bin = await(RecycleHelper::queryAll());
    ASSERT_EQ(bin.size(), 1);
    EXPECT_EQ(bin[0].text, QStringLiteral("刚刚保存的一句话"));
    EXPECT_EQ(bin[0].bookName, QStringLiteral("长夜"));
    EXPECT_EQ(bin[0].updateTime, TimeUtils::now());
    EXPECT_EQ(RecycleHelper::getSurplusDays(bin[0]), 30);
}
