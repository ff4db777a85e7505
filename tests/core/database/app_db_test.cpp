#include "core/database/app_db.h"
#include "core/database/base/db_connection.h"
#include "core/database/tb_book/book_dao.h"
#include "core/utils/path_utils.h"
#include "db_fixture.h"
#include "support/library_files.h"
#include "support/test_utils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

namespace {

const QStringList kTables =
    strs({"tb_group", "tb_book", "tb_volume", "tb_article", "tb_history", "tb_recycle", "tb_stat"});

// Writes a fixture file with its own connection, in the default rollback journal.
using LibraryFiles::sqliteFile;

QStringList rows(const QString &path, const QString &sql)
{
    QStringList out;
    DbConnection db;
    db.open(path);
    DbStatement statement = db.prepare(sql);
    while (statement.step()) {
        QStringList cells;
        for (int i = 0; i < statement.columnCount(); ++i)
            cells.append(statement.isNull(i) ? QStringLiteral("NULL") : statement.text(i));
        out.append(cells.join(u'|'));
    }
    return out;
}

QString one(const QString &path, const QString &sql)
{
    const QStringList all = rows(path, sql);
    return all.isEmpty() ? QString() : all.first();
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The shapes older versions wrote: version 1 had no groups, a book table without groupId and
// statistics without device and durations; version 2 added groupId as a column that might
// hold NULL; version 3 could lack the duration columns; version 4 lacked the indexes.
const QString kV1Book = QStringLiteral(
    "CREATE TABLE tb_book (id TEXT PRIMARY KEY, sync TEXT, createTime INTEGER, updateTime "
    "INTEGER, name TEXT, author TEXT, flag TEXT, cover TEXT, brief TEXT, seq INTEGER)");
const QString kV2Book = QStringLiteral(
    "CREATE TABLE tb_book (id TEXT PRIMARY KEY, sync TEXT, createTime INTEGER, updateTime "
    "INTEGER, name TEXT, author TEXT, flag TEXT, cover TEXT, brief TEXT, seq INTEGER, groupId "
    "TEXT)");
const QString kV5Book = QStringLiteral(
    "CREATE TABLE tb_book (id TEXT PRIMARY KEY, sync TEXT, createTime INTEGER, updateTime "
    "INTEGER, name TEXT, author TEXT, flag TEXT, cover TEXT, brief TEXT, seq INTEGER, groupId "
    "TEXT NOT NULL DEFAULT '')");
const QString kGroup = QStringLiteral(
    "CREATE TABLE tb_group (id TEXT PRIMARY KEY, sync TEXT, createTime INTEGER, updateTime "
    "INTEGER, name TEXT, seq INTEGER, remarks TEXT)");
const QString kVolume = QStringLiteral(
    "CREATE TABLE tb_volume (id TEXT PRIMARY KEY, sync TEXT, createTime INTEGER, updateTime "
    "INTEGER, name TEXT, bookId TEXT, seq INTEGER)");
const QString kArticle = QStringLiteral(
    "CREATE TABLE tb_article (id TEXT PRIMARY KEY, sync TEXT, createTime INTEGER, updateTime "
    "INTEGER, name TEXT, type TEXT, brief TEXT, bookId TEXT, volumeId TEXT, seq INTEGER, "
    "wordsNumText INTEGER, wordsNumAll INTEGER, text TEXT)");
const QString kHistory = QStringLiteral(
    "CREATE TABLE tb_history (id TEXT PRIMARY KEY, sync TEXT, createTime INTEGER, updateTime "
    "INTEGER, articleId TEXT, wordsNumText INTEGER, wordsNumAll INTEGER, text TEXT)");
const QString kRecycle = QStringLiteral(
    "CREATE TABLE tb_recycle (id TEXT PRIMARY KEY, sync TEXT, createTime INTEGER, updateTime "
    "INTEGER, name TEXT, type TEXT, bookName TEXT, wordsNumText INTEGER, wordsNumAll INTEGER, "
    "text TEXT)");
const QString kStatV1 = QStringLiteral(
    "CREATE TABLE tb_stat (id TEXT PRIMARY KEY, sync TEXT, createTime INTEGER, updateTime "
    "INTEGER, date INTEGER, wordsTxtTotal INTEGER, wordsAllTotal INTEGER, wordsTxtInput "
    "INTEGER, wordsAllInput INTEGER)");
const QString kStatV5 = QStringLiteral(
    "CREATE TABLE tb_stat (id TEXT PRIMARY KEY, sync TEXT, createTime INTEGER, updateTime "
    "INTEGER, date INTEGER, wordsTxtTotal INTEGER, wordsAllTotal INTEGER, wordsTxtInput "
    "INTEGER, wordsAllInput INTEGER, deviceId TEXT NOT NULL DEFAULT '', writeDuration INTEGER "
    "NOT NULL DEFAULT 0, idleDuration INTEGER NOT NULL DEFAULT 0)");
const QString kSomeArticle = QStringLiteral(
    "INSERT INTO tb_article VALUES ('a1', '', 1, 2, '第一章', 'chapter', NULL, 'b1', '', 1, 3, "
    "4, '正文在此')");

QStringList v1Statements()
{
    return {kV1Book,
            kVolume,
            kArticle,
            kHistory,
            kRecycle,
            kStatV1,
            QStringLiteral("INSERT INTO tb_book VALUES ('b1', 'add', 1, 2, '书', '我', '', '', "
                           "NULL, 3)"),
            kSomeArticle};
}

// Every column of the schema: table|cid|name|type|notnull|default|pk.
QStringList schemaColumns(const QString &path)
{
    QStringList out;
    for (const QString &table : kTables) {
        for (const QString &row : rows(path, QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            out.append(table + u'|' + row);
    }
    return out;
}

QStringList indexes(const QString &path)
{
    QStringList out;
    for (const QString &name :
         rows(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name "
                                   "LIKE 'idx_%' ORDER BY rowid"))) {
        QStringList columns;
        for (const QString &row : rows(path, QStringLiteral("PRAGMA index_info(%1)").arg(name)))
            columns.append(row.section(u'|', 2));
        out.append(name + u':' + columns.join(u','));
    }
    return out;
}

class AppDbTest : public ::testing::Test
{
protected:
    void TearDown() override { AppDb::shutdown(); }
    QString file(const QString &name = QStringLiteral("qv_database.db"))
    {
        return dir.filePath(name);
    }
    // The error text an open fails with, or "" when it succeeds.
    QString openError(const QString &path)
    {
        try {
            await(AppDb::initAt(path));
            return QString();
        } catch (const DbError &error) {
            return error.message();
        }
    }
    QTemporaryDir dir;
};

const QStringList kIndexes = {
    QStringLiteral("idx_article_seq:seq"),
    QStringLiteral("idx_article_type_sync_words:type,sync,wordsNumAll,wordsNumText"),
    QStringLiteral("idx_article_bookid_long:bookId,type,volumeId,seq,createTime,sync,id,name,"
                   "wordsNumAll,wordsNumText"),
    QStringLiteral("idx_history_articleid_createtime:articleId,createTime"),
    QStringLiteral("idx_recycle_updatetime:updateTime"),
    QStringLiteral("idx_stat_date_updatetime:date,updateTime"),
};

} // namespace

TEST_F(AppDbTest, NewFileHasTheSchemaAtVersionFiveInWalMode)
{
    ASSERT_EQ(openError(file()), QString());
    AppDb::shutdown();

    const QStringList expected = strs({
        "tb_group|0|id|TEXT|0|NULL|1",
        "tb_group|1|sync|TEXT|0|NULL|0",
        "tb_group|2|createTime|INTEGER|0|NULL|0",
        "tb_group|3|updateTime|INTEGER|0|NULL|0",
        "tb_group|4|name|TEXT|0|NULL|0",
        "tb_group|5|seq|INTEGER|0|NULL|0",
        "tb_group|6|remarks|TEXT|0|NULL|0",
        "tb_book|0|id|TEXT|0|NULL|1",
        "tb_book|1|sync|TEXT|0|NULL|0",
        "tb_book|2|createTime|INTEGER|0|NULL|0",
        "tb_book|3|updateTime|INTEGER|0|NULL|0",
        "tb_book|4|name|TEXT|0|NULL|0",
        "tb_book|5|author|TEXT|0|NULL|0",
        "tb_book|6|flag|TEXT|0|NULL|0",
        "tb_book|7|cover|TEXT|0|NULL|0",
        "tb_book|8|brief|TEXT|0|NULL|0",
        "tb_book|9|seq|INTEGER|0|NULL|0",
        "tb_book|10|groupId|TEXT|1|''|0",
        "tb_volume|0|id|TEXT|0|NULL|1",
        "tb_volume|1|sync|TEXT|0|NULL|0",
        "tb_volume|2|createTime|INTEGER|0|NULL|0",
        "tb_volume|3|updateTime|INTEGER|0|NULL|0",
        "tb_volume|4|name|TEXT|0|NULL|0",
        "tb_volume|5|bookId|TEXT|0|NULL|0",
        "tb_volume|6|seq|INTEGER|0|NULL|0",
        "tb_article|0|id|TEXT|0|NULL|1",
        "tb_article|1|sync|TEXT|0|NULL|0",
        "tb_article|2|createTime|INTEGER|0|NULL|0",
        "tb_article|3|updateTime|INTEGER|0|NULL|0",
        "tb_article|4|name|TEXT|0|NULL|0",
        "tb_article|5|type|TEXT|0|NULL|0",
        "tb_article|6|brief|TEXT|0|NULL|0",
        "tb_article|7|bookId|TEXT|0|NULL|0",
        "tb_article|8|volumeId|TEXT|0|NULL|0",
        "tb_article|9|seq|INTEGER|0|NULL|0",
        "tb_article|10|wordsNumText|INTEGER|0|NULL|0",
        "tb_article|11|wordsNumAll|INTEGER|0|NULL|0",
        "tb_article|12|text|TEXT|0|NULL|0",
        "tb_history|0|id|TEXT|0|NULL|1",
        "tb_history|1|sync|TEXT|0|NULL|0",
        "tb_history|2|createTime|INTEGER|0|NULL|0",
        "tb_history|3|updateTime|INTEGER|0|NULL|0",
        "tb_history|4|articleId|TEXT|0|NULL|0",
        "tb_history|5|wordsNumText|INTEGER|0|NULL|0",
        "tb_history|6|wordsNumAll|INTEGER|0|NULL|0",
        "tb_history|7|text|TEXT|0|NULL|0",
        "tb_recycle|0|id|TEXT|0|NULL|1",
        "tb_recycle|1|sync|TEXT|0|NULL|0",
        "tb_recycle|2|createTime|INTEGER|0|NULL|0",
        "tb_recycle|3|updateTime|INTEGER|0|NULL|0",
        "tb_recycle|4|name|TEXT|0|NULL|0",
        "tb_recycle|5|type|TEXT|0|NULL|0",
        "tb_recycle|6|bookName|TEXT|0|NULL|0",
        "tb_recycle|7|wordsNumText|INTEGER|0|NULL|0",
        "tb_recycle|8|wordsNumAll|INTEGER|0|NULL|0",
        "tb_recycle|9|text|TEXT|0|NULL|0",
        "tb_stat|0|id|TEXT|0|NULL|1",
        "tb_stat|1|sync|TEXT|0|NULL|0",
        "tb_stat|2|createTime|INTEGER|0|NULL|0",
        "tb_stat|3|updateTime|INTEGER|0|NULL|0",
        "tb_stat|4|date|INTEGER|0|NULL|0",
        "tb_stat|5|wordsTxtTotal|INTEGER|0|NULL|0",
        "tb_stat|6|wordsAllTotal|INTEGER|0|NULL|0",
        "tb_stat|7|wordsTxtInput|INTEGER|0|NULL|0",
        "tb_stat|8|wordsAllInput|INTEGER|0|NULL|0",
        "tb_stat|9|deviceId|TEXT|1|''|0",
        "tb_stat|10|writeDuration|INTEGER|1|0|0",
        "tb_stat|11|idleDuration|INTEGER|1|0|0",
    });
    EXPECT_EQ(schemaColumns(file()), expected);
    EXPECT_EQ(indexes(file()), kIndexes);
    EXPECT_EQ(one(file(), QStringLiteral("PRAGMA user_version")), QStringLiteral("5"));
    EXPECT_EQ(one(file(), QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    EXPECT_EQ(rows(file(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "ORDER BY rowid")),
              kTables);
}

TEST_F(AppDbTest, TheStoreConnectionRunsWithNormalSyncAndBusyTimeout)
{
    ASSERT_EQ(openError(file()), QString());
    const QString settings = await(AppDb::run([](DbConnection &db) -> QString {
        return db.queryColumn("PRAGMA synchronous").join(u',') + u'/' +
               db.queryColumn("PRAGMA busy_timeout").join(u',') + u'/' +
               db.queryColumn("PRAGMA journal_mode").join(u',');
    }));
    EXPECT_EQ(settings, QStringLiteral("1/5000/wal")); // NORMAL is 1
}

TEST_F(AppDbTest, OlderFilesUpgradeStepByStepKeepingTheirRows)
{
    struct Case
    {
        int version;
        QStringList statements;
    };
    const QStringList v2 = {kV2Book,
                            kGroup,
                            kVolume,
                            kArticle,
                            kHistory,
                            kRecycle,
                            kStatV1,
                            QStringLiteral("INSERT INTO tb_book VALUES ('b1', 'add', 1, 2, '书', "
                                           "'我', '', '', NULL, 3, NULL)"),
                            kSomeArticle};
    const QStringList v3 = {kV5Book,
                            kGroup,
                            kVolume,
                            kArticle,
                            kHistory,
                            kRecycle,
                            kStatV1 + QString(), // statistics without the new columns
                            QStringLiteral("INSERT INTO tb_book VALUES ('b1', 'add', 1, 2, '书', "
                                           "'我', '', '', NULL, 3, '')"),
                            kSomeArticle};
    const QStringList v4 = {kV5Book,
                            kGroup,
                            kVolume,
                            kArticle,
                            kHistory,
                            kRecycle,
                            kStatV5,
                            QStringLiteral("INSERT INTO tb_book VALUES ('b1', 'add', 1, 2, '书', "
                                           "'我', '', '', NULL, 3, '')"),
                            kSomeArticle};
    const QList<Case> cases = {{1, v1Statements()}, {2, v2}, {3, v3}, {4, v4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        const QString path = file(QStringLiteral("v%1.db").arg(c.version));
        sqliteFile(path, c.statements, c.version);
        ASSERT_EQ(openError(path), QString());
        AppDb::shutdown();
        EXPECT_EQ(one(path, QStringLiteral("PRAGMA user_version")), QStringLiteral("5"));
        EXPECT_EQ(indexes(path), kIndexes);
        EXPECT_EQ(one(path, QStringLiteral("SELECT id, name, groupId FROM tb_book")),
                  QStringLiteral("b1|书|"));
        EXPECT_EQ(one(path, QStringLiteral("SELECT COUNT(*) FROM tb_book WHERE groupId IS NULL")),
                  QStringLiteral("0"));
        EXPECT_EQ(one(path, QStringLiteral("SELECT text FROM tb_article")),
                  QStringLiteral("正文在此"));
        EXPECT_EQ(rows(path, QStringLiteral("PRAGMA table_info(tb_stat)")).size(), 12);
        EXPECT_EQ(one(path, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = "
                                           "'tb_group'")),
                  QStringLiteral("1"));
        EXPECT_EQ(one(path, QStringLiteral("SELECT type, \"notnull\", dflt_value FROM "
                                           "pragma_table_info('tb_book') WHERE name = 'groupId'")),
                  QStringLiteral("TEXT|1|''"));
    }
}

TEST_F(AppDbTest, VersionThreeWithDeviceIdOnlyGetsTheDurationColumns)
{
    const QString path = file();
    QStringList statements = {kV5Book,
                              kGroup,
                              kVolume,
                              kArticle,
                              kHistory,
                              kRecycle,
                              kStatV1,
                              QStringLiteral("ALTER TABLE tb_stat ADD deviceId TEXT NOT NULL "
                                             "DEFAULT ''")};
    sqliteFile(path, statements, 3);
    ASSERT_EQ(openError(path), QString());
    AppDb::shutdown();
    QStringList names;
    for (const QString &row : rows(path, QStringLiteral("PRAGMA table_info(tb_stat)")))
        names.append(row.section(u'|', 1, 1));
    EXPECT_EQ(names.mid(9), strs({"deviceId", "writeDuration", "idleDuration"}));
}

TEST_F(AppDbTest, VersionFourKeepsAnIndexThatExists)
{
    const QString path = file();
    sqliteFile(path,
               {kV5Book, kGroup, kVolume, kArticle, kHistory, kRecycle, kStatV5,
                QStringLiteral("CREATE INDEX idx_article_seq ON tb_article (seq)")},
               4);
    const QString before = one(path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE "
                                                    "name = 'idx_article_seq'"));
    ASSERT_EQ(openError(path), QString());
    AppDb::shutdown();
    EXPECT_EQ(one(path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = "
                                       "'idx_article_seq'")),
              before);
    EXPECT_EQ(indexes(path), kIndexes);
}

TEST_F(AppDbTest, AFailingStepLeavesTheFileAtItsOldVersionWithTheMessage)
{
    // A version-1 file without a statistics table: step 3 cannot add its columns.
    const QString path = file();
    QStringList statements = v1Statements();
    statements.removeOne(kStatV1);
    sqliteFile(path, statements, 1);

    const QString error = openError(path);
    EXPECT_TRUE(error.startsWith(QStringLiteral("数据库版本错误（old:1,cur:3 new:5）：\n")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("no such table: tb_stat"))) << error.toStdString();
    EXPECT_FALSE(AppDb::isOpen());
    AppDb::shutdown();

    EXPECT_EQ(one(path, QStringLiteral("PRAGMA user_version")), QStringLiteral("1"));
    EXPECT_EQ(one(path, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = "
                                       "'tb_group'")),
              QStringLiteral("0"));
    EXPECT_EQ(rows(path, QStringLiteral("PRAGMA table_info(tb_book)")).size(), 10);
    EXPECT_EQ(one(path, QStringLiteral("SELECT name FROM tb_book")), QStringLiteral("书"));
    // The next start tries the same upgrade again and fails the same way.
    EXPECT_EQ(openError(path), error);
}

TEST_F(AppDbTest, ANewerFileIsRefusedAndLeftByteForByte)
{
    const QString path = file();
    sqliteFile(path,
               {kGroup, QStringLiteral("INSERT INTO tb_group VALUES ('g', '', 1, 1, 'x', 1, '')")},
               6);
    const QByteArray before = fileHash(path);
    EXPECT_EQ(openError(path),
              QStringLiteral("数据库版本不兼容（old:6, new:5），请下载安装最新版本。"));
    AppDb::shutdown();
    EXPECT_EQ(fileHash(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
}

TEST_F(AppDbTest, ClearingAllTablesKeepsTheSchemaAndTheNextStartChangesNothing)
{
    const QString path = file();
    ASSERT_EQ(openError(path), QString());
    await(AppDb::run([](DbConnection &db) {
        db.execScript("INSERT INTO tb_book (id, sync, name) VALUES ('b', 'add', 'x');"
                      "INSERT INTO tb_article (id, sync, text) VALUES ('a', '', 'y');"
                      "INSERT INTO tb_stat (id, sync, date) VALUES ('s', 'update', 1);"
                      "INSERT INTO tb_history (id, sync, text) VALUES ('h', 'add', 'z');");
    }));
    await(AppDb::clearAllTables());
    AppDb::shutdown();
    for (const QString &table : kTables) {
        EXPECT_EQ(one(path, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)),
                  QStringLiteral("0"))
            << table.toStdString();
    }
    const QString schema = rows(path, QStringLiteral("SELECT sql FROM sqlite_master")).join(u';');
    ASSERT_EQ(openError(path), QString());
    AppDb::shutdown();
    EXPECT_EQ(rows(path, QStringLiteral("SELECT sql FROM sqlite_master")).join(u';'), schema);
    EXPECT_EQ(one(path, QStringLiteral("PRAGMA user_version")), QStringLiteral("5"));
}

TEST_F(AppDbTest, JobsRunInIssueOrderAndErrorsReachTheAwaitingSide)
{
    ASSERT_EQ(openError(file()), QString());
    std::vector<int> order;
    auto first = AppDb::run([&order](DbConnection &) { order.push_back(1); });
    auto failing = AppDb::run([&order](DbConnection &db) {
        order.push_back(2);
        db.execScript("INSERT INTO no_such_table VALUES (1)");
    });
    auto third = AppDb::run([&order](DbConnection &) {
        order.push_back(3);
        return 42;
    });
    await(std::move(first));
    EXPECT_THROW(await(std::move(failing)), DbError);
    EXPECT_EQ(await(std::move(third)), 42);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(AppDbTest, AReleasedValueIsFreedOnTheStoreThreadAfterTheJobsBeforeIt)
{
    ASSERT_EQ(openError(file()), QString());
    std::vector<std::string> order;
    std::thread::id freedOn;
    auto value = std::shared_ptr<int>(new int(1), [&](int *held) {
        order.push_back("freed");
        freedOn = std::this_thread::get_id();
        delete held;
    });
    auto before = AppDb::run([&order](DbConnection &) { order.push_back("job before"); });
    AppDb::release(std::move(value));
    const std::thread::id store =
        await(AppDb::run([](DbConnection &) { return std::this_thread::get_id(); }));
    await(std::move(before));
    EXPECT_EQ(order, (std::vector<std::string>{"job before", "freed"}));
    EXPECT_EQ(freedOn, store);
    EXPECT_NE(freedOn, std::this_thread::get_id());
}

// Saves of a long text keep their pages and buffers while they keep coming and give them back
// once they have stopped, although small jobs go on (the typing speed writes its durations every
// second): typing in a 1,000,000-character chapter held about 30 MB more than the chapter
// merely opened, for as long as it stayed open.
TEST_F(AppDbTest, LongSavesKeepTheirMemoryWhileTheyComeAndGiveItBackOnceTheyStop)
{
    ASSERT_EQ(openError(file()), QString());
    using namespace std::chrono_literals;
    constexpr auto idle = 600ms;
    AppDb::setGiveBackAfterWritesForTesting(idle);
    const QString text(750'000, QChar(0x6587)); // 2.25 MB of UTF-8, as a long chapter's
    const auto save = [&text] {
        await(AppDb::run([text](DbConnection &db) {
            db.prepare("INSERT OR REPLACE INTO kept (rowid, body) VALUES (1, ?)")
                .bind(1, text)
                .step();
        }));
    };
    const auto tick = [] {
        await(AppDb::run([](DbConnection &db) { db.execScript("UPDATE ticks SET n = n + 1"); }));
    };
    await(AppDb::run([](DbConnection &db) {
        db.execScript("CREATE TABLE kept (body TEXT); CREATE TABLE ticks (n INTEGER);"
                      "INSERT INTO ticks VALUES (0)");
    }));
    constexpr sqlite3_int64 kHeld = 2'000'000;
    save();
    EXPECT_GT(sqlite3_memory_used(), kHeld) << "the saved pages stay in SQLite's cache";

    // Saves a fifth of the idle time apart: nothing goes back between them, unless the
    // machine stalled past the idle time itself.
    QElapsedTimer sinceSave;
    sinceSave.start();
    bool stalled = false;
    for (int i = 0; i < 8; ++i) {
        std::this_thread::sleep_for(idle / 5);
        stalled = stalled || sinceSave.elapsed() >= idle.count();
        save();
        sinceSave.restart();
        if (!stalled) {
            EXPECT_GT(sqlite3_memory_used(), kHeld) << "save " << i;
        }
    }

    QElapsedTimer waited;
    waited.start();
    while (sqlite3_memory_used() > kHeld / 4 && waited.elapsed() < 10 * idle.count()) {
        std::this_thread::sleep_for(idle / 3);
        tick();
    }
    EXPECT_LT(sqlite3_memory_used(), kHeld / 4) << "given back after " << waited.elapsed() << " ms";
    EXPECT_GE(waited.elapsed(), idle.count() / 2) << "not before the saves had stopped";
    AppDb::setGiveBackAfterWritesForTesting(5000ms);
}

TEST_F(AppDbTest, AStatementStillBeingSteppedIsNeverHandedOutAgain)
{
    ASSERT_EQ(openError(file()), QString());
    const QStringList pairs = await(AppDb::run([](DbConnection &db) {
        db.execScript("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1), (2), (3)");
        const char *sql = "SELECT x FROM t WHERE x >= ? ORDER BY x";
        QStringList seen;
        {
            DbStatement outer = db.prepare(sql);
            outer.bind(1, 2);
            // Bounded: with a shared statement the inner loop would rewind the outer one.
            for (int guard = 0; guard < 10 && outer.step(); ++guard) {
                DbStatement inner = db.prepare(sql);
                inner.bind(1, 1);
                while (inner.step())
                    seen.append(QString::number(outer.int64(0)) + QString::number(inner.int64(0)));
            }
            // Held but done: still not handed out, a fresh one answers.
            DbStatement beside = db.prepare(sql);
            beside.bind(1, 1);
            seen.append(beside.step() ? QString::number(beside.int64(0)) : QStringLiteral("none"));
        }
        // Once released, the cached statement serves the next caller as before.
        DbStatement again = db.prepare(sql);
        again.bind(1, 3);
        seen.append(again.step() ? QString::number(again.int64(0)) : QStringLiteral("none"));
        return seen;
    }));
    EXPECT_EQ(pairs, strs({"21", "22", "23", "31", "32", "33", "1", "3"}));
}

namespace {
QStringList sideFilesOf(const QString &path)
{
    QStringList found;
    for (const char *suffix : {"-wal", "-shm"}) {
        if (QFile::exists(path + QLatin1String(suffix)))
            found.append(QLatin1String(suffix));
    }
    return found;
}

// The DbError task fails with, if it does.
std::optional<DbError> dbErrorOf(QCoro::Task<> task)
{
    try {
        await(std::move(task));
    } catch (const DbError &error) {
        return error;
    }
    return std::nullopt;
}

// A refusal as the writer reads it: what is wrong first, the file's path on the last line.
void expectWriterMessage(const DbError &error, FileProblem problem, const QString &headline,
                         const QString &path)
{
    EXPECT_EQ(error.problem(), problem);
    const QStringList lines = error.message().split(u'\n');
    EXPECT_EQ(lines.first(), headline) << error.message().toStdString();
    EXPECT_EQ(lines.last(), QDir::toNativeSeparators(path)) << error.message().toStdString();
}

// The application's own file, as the start page opens it.
QString applicationFile()
{
    return QDir(await(PathUtils::getDatabasesDir())).filePath(AppDb::fileName());
}
} // namespace

// A file that is not a sound library of this application is refused when it is opened, with
// what is wrong in a writer's words and the file's path on a line of its own, and is left byte
// for byte as it was, without journal files beside it.
TEST_F(AppDbTest, AForeignEmptiedNewerOrDamagedFileIsRefusedAtOpenAndLeftAsItWas)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &path)> make;
        FileProblem problem;
        const char *headline;
    };
    const auto sqlite = [](const QStringList &statements, int version) {
        return [statements, version](const QString &path) {
            sqliteFile(path, statements, version);
        };
    };
    const Case cases[] = {
        {"another program's SQLite file",
         sqlite({QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"),
                 QStringLiteral("INSERT INTO notes (body) VALUES ('mine')")},
                0),
         FileProblem::foreign, "书库的数据库文件不是墨屿写作的文件。"},
        {"another program's SQLite file in WAL mode",
         sqlite({QStringLiteral("PRAGMA journal_mode = WAL"),
                 QStringLiteral("CREATE TABLE tb_book (id TEXT)")},
                0),
         FileProblem::foreign, "书库的数据库文件不是墨屿写作的文件。"},
        {"version 5 without its tables", sqlite({}, 5), FileProblem::damaged,
         "书库的数据库文件不完整，缺少它的数据表。"},
        {"version 5 without its statistics",
         sqlite({kGroup, kV5Book, kVolume, kArticle, kHistory, kRecycle}, 5), FileProblem::damaged,
         "书库的数据库文件不完整，缺少它的数据表。"},
        {"a newer version", sqlite({kGroup}, 6), FileProblem::newerVersion,
         "数据库版本不兼容（old:6, new:5），请下载安装最新版本。"},
        {"an older version with damaged pages",
         [](const QString &path) {
             LibraryFiles::buildSound(path);
             sqliteFile(path, {}, 4);
             LibraryFiles::damagePages(path);
         },
         FileProblem::damaged, "书库的数据库文件已损坏。"},
        {"the current version outside the write-ahead log, with damaged pages",
         [](const QString &path) {
             LibraryFiles::buildSound(path);
             sqliteFile(path, {QStringLiteral("PRAGMA journal_mode = DELETE")}, 5);
             LibraryFiles::damagePages(path);
         },
         FileProblem::damaged, "书库的数据库文件已损坏。"},
        {"not a database at all",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(8192, '\x33'));
         },
         FileProblem::damaged, "书库的数据库文件已损坏。"},
    };
    const QString path = applicationFile();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        c.make(path);
        const QStringList sidesBefore = sideFilesOf(path);
        const QByteArray before = fileHash(path);
        const std::optional<DbError> refused = dbErrorOf(AppDb::init());
        ASSERT_TRUE(refused.has_value());
        EXPECT_FALSE(AppDb::isOpen());
        expectWriterMessage(*refused, c.problem, QString::fromUtf8(c.headline), path);
        AppDb::shutdown();
        EXPECT_EQ(fileHash(path), before);
        EXPECT_EQ(sideFilesOf(path), sidesBefore);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
    }
}

TEST_F(AppDbTest, AnEmptyFileBecomesANewLibraryAndASoundOneIsCheckedAndWritten)
{
    const QString path = applicationFile();
    // An empty file (a new library another tool made) is created like a missing one.
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    await(AppDb::init());
    await(AppDb::fileChecked());
    AppDb::shutdown();
    EXPECT_EQ(one(path, QStringLiteral("PRAGMA user_version")), QStringLiteral("5"));
    EXPECT_EQ(rows(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                        "ORDER BY rowid")),
              kTables);

    // Opened again, its pages are checked beside the store and a write goes through.
    await(AppDb::init());
    await(AppDb::run([](DbConnection &db) {
        db.prepare("INSERT INTO tb_group (id, sync, createTime, updateTime, name, seq) VALUES "
                   "('g1', 'add', 1, 1, '旧作', 1)")
            .exec();
    }));
    await(AppDb::fileChecked());
    AppDb::shutdown();
    EXPECT_EQ(one(path, QStringLiteral("SELECT name FROM tb_group")), QStringLiteral("旧作"));
}

// Damaged pages of a file at the current version are found by the check that runs beside the
// store: the first reads are answered meanwhile, no write reaches the file, and the file is left
// as it was.
TEST_F(AppDbTest, DamagedPagesAreFoundBesideTheStoreAndNothingIsWrittenToThem)
{
    const QString path = applicationFile();
    LibraryFiles::buildDamaged(path);
    ASSERT_EQ(sideFilesOf(path), QStringList());
    const QByteArray before = fileHash(path);

    await(AppDb::init());
    EXPECT_EQ(await(AppDb::run([](DbConnection &db) {
                  return db.queryColumn("SELECT COUNT(*) FROM tb_book").join(QString());
              })),
              QStringLiteral("0"));
    // Issued before the verdict: held until it is in, then refused.
    QCoro::Task<> write = AppDb::run([](DbConnection &db) {
        db.prepare("INSERT INTO tb_group (id, sync, createTime, updateTime, name, seq) VALUES "
                   "('g1', 'add', 1, 1, '旧作', 1)")
            .exec();
    });
    const std::optional<DbError> found = dbErrorOf(AppDb::fileChecked());
    ASSERT_TRUE(found.has_value());
    expectWriterMessage(*found, FileProblem::damaged, QStringLiteral("书库的数据库文件已损坏。"),
                        path);
    EXPECT_THROW(await(std::move(write)), DbError);
    EXPECT_THROW(await(AppDb::run([](DbConnection &db) {
                     db.prepare("UPDATE tb_article SET name = 'x' WHERE id = 'a1'").exec();
                 })),
                 DbError);

    AppDb::shutdown();
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(sideFilesOf(path), QStringList());
}
