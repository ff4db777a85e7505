#include "core/database/sync_helper.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_history/history_dao.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/database/tb_volume/volume_dao.h"
#include "core/database/tb_volume/volume_helper.h"
#include "db_fixture.h"

namespace {

class MarkersTest : public DbFixture
{
protected:
    // Stores a book row with the given marker (NULL when marker is "NULL").
    void putBook(const QString &id, const QString &marker, qint64 updateTime = 5)
    {
        db([=](DbConnection &c) {
            DbStatement s = c.prepare("INSERT INTO tb_book (id, sync, createTime, updateTime, "
                                      "name, seq, groupId) VALUES (?, ?, 1, ?, 'b', 1, '')");
            s.bind(1, id);
            if (marker == QLatin1String("NULL"))
                s.bindNull(2);
            else
                s.bind(2, marker);
            s.bind(3, updateTime);
            s.exec();
        });
    }
    std::optional<Book> book(const QString &id)
    {
        return db([=](DbConnection &c) { return AppDb::bookDao().query(c, id); });
    }
};

} // namespace

TEST_F(MarkersTest, DeletingDecidesFromTheStoredMarker)
{
    struct Case
    {
        const char *marker;
        bool kept;
        const char *after;
    };
    const Case cases[] = {
        {"add", false, ""},   {"", true, "del"},     {"update", true, "del"},
        {"del", true, "del"}, {"NULL", true, "del"},
    };
    clock.setNow(1'000'000);
    for (const Case &c : cases) {
        const QString id = QStringLiteral("b-") + QString::fromLatin1(c.marker);
        SCOPED_TRACE(c.marker);
        putBook(id, QString::fromLatin1(c.marker));
        await(SyncHelper::deleteTableRecord(AppDb::bookDao(), id));
        const std::optional<Book> stored = book(id);
        ASSERT_EQ(stored.has_value(), c.kept);
        if (c.kept) {
            EXPECT_EQ(stored->sync, QString::fromLatin1(c.after));
            EXPECT_EQ(stored->updateTime, 1'000'000);
        }
    }
    // An id that is not stored: nothing happens.
    await(SyncHelper::deleteTableRecord(AppDb::bookDao(), QStringLiteral("nope")));
    EXPECT_FALSE(db([](DbConnection &c) { return AppDb::bookDao().needPush(c, 5); }));
    // Only the tombstones are pending; the lists leave them out, query(id) does not.
    EXPECT_TRUE(db([](DbConnection &c) { return AppDb::bookDao().needPush(c, 4); }));
    EXPECT_TRUE(db([](DbConnection &c) { return AppDb::bookDao().queryAll(c); }).isEmpty());
}

TEST_F(MarkersTest, TheChangeRuleDecidesFromTheStoredRowNotTheCopy)
{
    // stored marker, marker on the caller's copy, marker after the change; a tombstone is
    // gone and takes no write at all.
    struct Case
    {
        const char *stored;
        const char *copy;
        const char *after;
        bool written;
    };
    const Case cases[] = {
        {"", "", "update", true},
        {"add", "add", "add", true},
        {"update", "", "update", true},
        {"NULL", "", "update", true},
        {"", "add", "update", true}, // a copy read before the push must not put "add" back
        {"del", "del", "del", false},
        {"del", "", "del", false}, // a stale copy must not revive a tombstone
        {"del", "update", "del", false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + "/" + c.copy);
        const QString id = QStringLiteral("b%1").arg(n++);
        putBook(id, QString::fromLatin1(c.stored));
        Book copy = *book(id);
        copy.sync = QString::fromLatin1(c.copy);
        copy.name = QStringLiteral("新名");
        clock.advance(10);
        const bool changed = db([&copy](DbConnection &d) mutable {
            return AppDb::bookDao().change(d, copy, TimeUtils::now());
        });
        EXPECT_EQ(changed, c.written);
        const Book stored = *book(id);
        EXPECT_EQ(stored.sync, QString::fromLatin1(c.after));
        if (c.written) {
            EXPECT_EQ(copy.sync, QString::fromLatin1(c.after));
            EXPECT_EQ(stored.name, QStringLiteral("新名"));
            EXPECT_EQ(stored.updateTime, TimeUtils::now());
        } else {
            EXPECT_EQ(stored.name, QStringLiteral("b"));
            EXPECT_EQ(stored.updateTime, 5);
        }
    }
}

TEST_F(MarkersTest, UpdateTimeOnlyGrowsSoAPushKeepsTheLaterSavePending)
{
    // The clock stands still: every save below happens in the same millisecond.
    clock.setNow(1'000'000);
    const Article a = *await(ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("章"),
                                                   QStringLiteral("book"), QString(), false));
    ASSERT_EQ(a.updateTime, 1'000'000);
    ASSERT_EQ(await(ArticleHelper::updateText(a.id, QStringLiteral("第一稿"))),
              WriteResult::Written);
    const QList<Sync> sent = db([](DbConnection &c) { return AppDb::articleDao().querySyncs(c); });
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().updateTime, 1'000'001);
    ASSERT_EQ(await(ArticleHelper::updateText(a.id, QStringLiteral("第二稿"))),
              WriteResult::Written);
    await(SyncHelper::resetSync(AppDb::articleDao(), sent));
    const Article after =
        db([&a](DbConnection &c) { return AppDb::articleDao().query(c, a.id); }).value();
    EXPECT_EQ(after.text, QStringLiteral("第二稿"));
    EXPECT_EQ(after.updateTime, 1'000'002);
    EXPECT_EQ(after.sync, QStringLiteral("add")); // still pending: the second save was not sent
    EXPECT_TRUE(await(SyncHelper::checkDbNeedPush()));

    // A row stored with a time ahead of the clock (another device's) still moves forward, and
    // so does a tombstone and every other table's change rule.
    putBook(QStringLiteral("ahead"), QStringLiteral(""), 5'000'000);
    Book copy = *book(QStringLiteral("ahead"));
    copy.name = QStringLiteral("改");
    ASSERT_TRUE(db(
        [&copy](DbConnection &c) { return AppDb::bookDao().change(c, copy, TimeUtils::now()); }));
    EXPECT_EQ(copy.updateTime, 5'000'001);
    EXPECT_EQ(book(QStringLiteral("ahead"))->updateTime, 5'000'001);
    await(SyncHelper::deleteTableRecord(AppDb::bookDao(), QStringLiteral("ahead")));
    EXPECT_EQ(book(QStringLiteral("ahead"))->updateTime, 5'000'002);
}

TEST_F(MarkersTest, ResetSyncKeepsAChangeMadeDuringThePush)
{
    putBook(QStringLiteral("pushed"), QStringLiteral("update"), 100);
    putBook(QStringLiteral("edited"), QStringLiteral("update"), 100);
    const QList<Sync> sent = db([](DbConnection &c) { return AppDb::bookDao().querySyncs(c); });
    ASSERT_EQ(sent.size(), 2);
    // While the push is under way the writer edits one of the books again.
    db([](DbConnection &c) {
        c.execScript("UPDATE tb_book SET updateTime = 200, name = 'new' WHERE id = 'edited'");
    });
    await(SyncHelper::resetSync(AppDb::bookDao(), sent));
    EXPECT_EQ(book(QStringLiteral("pushed"))->sync, QString());
    EXPECT_EQ(book(QStringLiteral("edited"))->sync, QStringLiteral("update"));
    EXPECT_TRUE(await(SyncHelper::checkDbNeedPush()));
}

TEST_F(MarkersTest, ANullMarkerCountsAsInStep)
{
    db([](DbConnection &c) {
        c.execScript("INSERT INTO tb_volume (id, sync, createTime, name, bookId, seq) VALUES "
                     "('v', NULL, 1, 'v', 'b', 1);"
                     "INSERT INTO tb_article (id, sync, createTime, name, type, bookId, "
                     "volumeId, seq, wordsNumText, wordsNumAll, text) VALUES ('a', NULL, 1, "
                     "'a', 'chapter', 'b', 'v', 1, 3, 4, 'x')");
    });
    EXPECT_EQ(await(VolumeHelper::queryListByBookId(QStringLiteral("b"))).size(), 1);
    EXPECT_EQ(await(ArticleHelper::querySimpleArticles(QStringLiteral("chapter"),
                                                       QStringLiteral("b"), QStringLiteral("v")))
                  .size(),
              1);
    EXPECT_EQ(db([](DbConnection &c) {
                  return AppDb::articleDao().queryWordsOfBookBySetting(c, QStringLiteral("b"),
                                                                       false);
              }),
              4);
    EXPECT_FALSE(await(SyncHelper::checkDbNeedPush()));
    const QList<Sync> syncs = db([](DbConnection &c) { return AppDb::volumeDao().querySyncs(c); });
    ASSERT_EQ(syncs.size(), 1);
    EXPECT_EQ(syncs.first().sync, QString());
}

TEST_F(MarkersTest, TableAccessBasics)
{
    // MAX over an empty table is one NULL row: 0. A text holding digits reads as its number.
    EXPECT_EQ(db([](DbConnection &c) { return AppDb::articleDao().queryMaxSeq(c); }), 0);
    EXPECT_EQ(db([](DbConnection &c) {
                  DbStatement s = c.prepare("SELECT '42'");
                  return AppDb::articleDao().mapsToInt(s);
              }),
              42);
    // An insert of an existing id fails and leaves the stored row as it was.
    putBook(QStringLiteral("b"), QStringLiteral("add"));
    Book other = *book(QStringLiteral("b"));
    other.name = QStringLiteral("其他");
    EXPECT_THROW(await(AppDb::run([other](DbConnection &c) { AppDb::bookDao().insert(c, other); })),
                 DbError);
    EXPECT_EQ(book(QStringLiteral("b"))->name, QStringLiteral("b"));
    // needPush(2) on statistics with one pending row is false.
    db([](DbConnection &c) {
        c.execScript("INSERT INTO tb_stat (id, sync, date) VALUES ('s1', 'add', 1)");
    });
    EXPECT_FALSE(db([](DbConnection &c) { return AppDb::statDao().needPush(c, 2); }));
    db([](DbConnection &c) {
        c.execScript("INSERT INTO tb_stat (id, sync, date) VALUES ('s2', 'update', 1)");
    });
    EXPECT_TRUE(db([](DbConnection &c) { return AppDb::statDao().needPush(c, 2); }));
}

TEST_F(MarkersTest, CheckDbNeedPushCountsStatisticsFromTwo)
{
    db([](DbConnection &c) {
        c.execScript("INSERT INTO tb_stat (id, sync, date) VALUES ('s1', 'add', 1)");
    });
    EXPECT_FALSE(await(SyncHelper::checkDbNeedPush()));
    db([](DbConnection &c) {
        c.execScript("INSERT INTO tb_stat (id, sync, date) VALUES ('s2', 'add', 2)");
    });
    EXPECT_TRUE(await(SyncHelper::checkDbNeedPush()));
}

TEST_F(MarkersTest, ApplyingTheServiceRows)
{
    putBook(QStringLiteral("gone"), QStringLiteral(""));
    putBook(QStringLiteral("kept"), QStringLiteral(""));
    auto row = [](const char *id, const char *mark, const char *name) {
        Book b;
        b.id = QString::fromLatin1(id);
        b.sync = QString::fromLatin1(mark);
        b.name = QString::fromUtf8(name);
        return b;
    };
    const QList<Book> rows = {row("gone", "del", ""), row("new", "add", "新书"),
                              row("kept", "update", "改名"), row("missing", "update", "x"),
                              row("other", "", "y")};
    await(SyncHelper::syncToLocal(AppDb::bookDao(), rows));
    EXPECT_FALSE(book(QStringLiteral("gone")));
    EXPECT_EQ(book(QStringLiteral("new"))->name, QStringLiteral("新书"));
    EXPECT_EQ(book(QStringLiteral("new"))->sync, QString());
    EXPECT_EQ(book(QStringLiteral("kept"))->name, QStringLiteral("改名"));
    EXPECT_FALSE(book(QStringLiteral("missing")));
    EXPECT_FALSE(book(QStringLiteral("other")));

    // An "add" for an id stored here fails the apply, and the apply's rows go back with it.
    const QList<Book> repeated = {row("first", "add", "一"), row("new", "add", "重复"),
                                  row("after", "add", "二")};
    EXPECT_ANY_THROW(await(SyncHelper::syncToLocal(AppDb::bookDao(), repeated)));
    EXPECT_FALSE(book(QStringLiteral("first")));
    EXPECT_EQ(book(QStringLiteral("new"))->name, QStringLiteral("新书"));
    EXPECT_FALSE(book(QStringLiteral("after")));
}

TEST_F(MarkersTest, AnArrivingArticleTextMakesTheLocalTextASnapshot)
{
    const Article local = *await(ArticleHelper::insert(
        QStringLiteral("chapter"), QStringLiteral("一"), QStringLiteral("b"), QString(), false));
    await(ArticleHelper::updateText(local.id, QStringLiteral("本地的正文")));
    // Pushed meanwhile: a row with a local change would keep it.
    db([id = local.id](DbConnection &c) {
        c.prepare("UPDATE tb_article SET sync = '' WHERE id = ?").bind(1, id).exec();
    });
    clock.advance(1000); // the newest snapshot is far younger than three minutes
    Article arriving = *await(ArticleHelper::queryById(local.id));
    arriving.sync = QStringLiteral("update");
    arriving.text = QStringLiteral("另一台设备的正文");
    await(SyncHelper::syncToLocal(AppDb::articleDao(), QList<Article>{arriving}));
    const QList<History> snapshots = await(HistoryHelper::queryList(local.id));
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_EQ(snapshots.first().text, QStringLiteral("本地的正文"));
    EXPECT_EQ(await(ArticleHelper::queryById(local.id))->text, QStringLiteral("另一台设备的正文"));

    // The same text arriving again takes no snapshot.
    await(SyncHelper::syncToLocal(AppDb::articleDao(), QList<Article>{arriving}));
    EXPECT_EQ(await(HistoryHelper::queryList(local.id)).size(), 1);
}
