#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_history/history_dao.h"
#include "core/database/tb_history/history_helper.h"
#include "core/database/tb_history/history_utils.h"
#include "db_fixture.h"

namespace {

class HistoryTest : public DbFixture
{
protected:
    Article article(const QString &text)
    {
        Article a;
        a.id = QStringLiteral("article");
        a.text = text;
        a.wordsNumText = 1;
        a.wordsNumAll = 2;
        return a;
    }
    QStringList texts()
    {
        QStringList out;
        for (const History &h : await(HistoryHelper::queryList(QStringLiteral("article"))))
            out.append(h.text);
        return out;
    }
};

} // namespace

TEST_F(HistoryTest, AtMostOneSnapshotEveryThreeMinutes)
{
    const Article a = *await(ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("一"),
                                                   QStringLiteral("b"), QString(), false));
    await(ArticleHelper::updateText(a.id, QStringLiteral("原文")));
    await(ArticleHelper::updateText(a.id, QStringLiteral("改一")));
    clock.advance(60'000);
    await(ArticleHelper::updateText(a.id, QStringLiteral("改二")));
    QList<History> snapshots = await(HistoryHelper::queryList(a.id));
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_EQ(snapshots.first().text, QStringLiteral("原文"));
    EXPECT_EQ(snapshots.first().sync, QStringLiteral("add"));
    EXPECT_EQ(snapshots.first().wordsNumAll, 2);

    // Later than three minutes, but the stored text is the newest snapshot's: nothing.
    db([&a](DbConnection &c) {
        DbStatement s = c.prepare("UPDATE tb_article SET text = '原文' WHERE id = ?");
        s.bind(1, a.id);
        s.exec();
    });
    clock.advance(180'000);
    await(ArticleHelper::updateText(a.id, QStringLiteral("改三")));
    EXPECT_EQ(await(HistoryHelper::queryList(a.id)).size(), 1);
    clock.advance(180'000);
    await(ArticleHelper::updateText(a.id, QStringLiteral("改四")));
    snapshots = await(HistoryHelper::queryList(a.id));
    ASSERT_EQ(snapshots.size(), 2);
    EXPECT_EQ(snapshots.first().text, QStringLiteral("改三")); // newest first
}

TEST_F(HistoryTest, TheIntervalIsThreeMinutesToTheMillisecond)
{
    const Article a = *await(ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("一"),
                                                   QStringLiteral("b"), QString(), false));
    await(ArticleHelper::updateText(a.id, QStringLiteral("原文")));
    await(ArticleHelper::updateText(a.id, QStringLiteral("改一"))); // snapshot of "原文"
    ASSERT_EQ(await(HistoryHelper::queryList(a.id)).size(), 1);
    clock.advance(179'999);
    await(ArticleHelper::updateText(a.id, QStringLiteral("改二")));
    EXPECT_EQ(await(HistoryHelper::queryList(a.id)).size(), 1);
    clock.advance(1); // 180,000 ms after the last snapshot
    await(ArticleHelper::updateText(a.id, QStringLiteral("改三")));
    const QList<History> snapshots = await(HistoryHelper::queryList(a.id));
    ASSERT_EQ(snapshots.size(), 2);
    EXPECT_EQ(snapshots.first().text, QStringLiteral("改二"));
}

TEST_F(HistoryTest, ForcedSnapshotsAndEmptyTexts)
{
    struct Case
    {
        bool force;
        const char *text;
        qint64 advance;
        bool kept;
    };
    const Case cases[] = {
        {false, "甲", 0, true},                  // the first snapshot
        {true, "乙", 1000, true},                // forced: the age does not matter
        {true, "乙", 1000, false},               // but an equal text is never kept twice
        {false, "\u3000\u3000", 200'000, false}, // only ideographic spaces
        {false, "  ", 200'000, true},            // ASCII blanks are kept
    };
    int expected = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        clock.advance(c.advance);
        await(HistoryHelper::checkAndInsert(c.force, article(QString::fromUtf8(c.text))));
        expected += c.kept ? 1 : 0;
        EXPECT_EQ(texts().size(), expected);
    }
}

TEST_F(HistoryTest, TheFiftyNewestAreKept)
{
    for (int i = 0; i < 51; ++i) {
        clock.advance(180'000);
        await(HistoryHelper::checkAndInsert(false, article(QString::number(i))));
    }
    const QStringList kept = texts();
    ASSERT_EQ(kept.size(), 50);
    EXPECT_EQ(kept.first(), QStringLiteral("50"));
    EXPECT_EQ(kept.last(), QStringLiteral("1"));
}

TEST_F(HistoryTest, SearchHistory)
{
    EXPECT_TRUE(HistoryUtils::getList().isEmpty());
    HistoryUtils::add(QStringLiteral("风"));
    HistoryUtils::add(QStringLiteral("雪"));
    HistoryUtils::add(QStringLiteral("风"));
    HistoryUtils::add(QString());
    EXPECT_EQ(HistoryUtils::getList(), QStringList({QStringLiteral("风"), QStringLiteral("雪")}));
    HistoryUtils::add(QStringLiteral("雪"));
    EXPECT_EQ(KvStore::getString(QStringLiteral("historyTypeSearch"), QString()),
              QStringLiteral(";雪;风"));
    HistoryUtils::add(QStringLiteral("a;b"));
    EXPECT_EQ(HistoryUtils::getList().mid(0, 2),
              QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    HistoryUtils::clear();
    EXPECT_TRUE(HistoryUtils::getList().isEmpty());
}
