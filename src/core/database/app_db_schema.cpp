#include "core/database/app_db_schema.h"

#include "core/database/app_db.h"
#include "core/database/base/db_connection.h"
#include "core/database/base/db_error.h"

#include <QDebug>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

const char *const kCreateGroup = "CREATE TABLE tb_group (id TEXT PRIMARY KEY, sync TEXT, "
                                 "createTime INTEGER, updateTime INTEGER, name TEXT, seq INTEGER, "
                                 "remarks TEXT)";
const char *const kCreateBook = "CREATE TABLE tb_book (id TEXT PRIMARY KEY, sync TEXT, "
                                "createTime INTEGER, updateTime INTEGER, name TEXT, author TEXT, "
                                "flag TEXT, cover TEXT, brief TEXT, seq INTEGER, "
                                "groupId TEXT NOT NULL DEFAULT '')";
const char *const kCreateVolume = "CREATE TABLE tb_volume (id TEXT PRIMARY KEY, sync TEXT, "
                                  "createTime INTEGER, updateTime INTEGER, name TEXT, "
                                  "bookId TEXT, seq INTEGER)";
const char *const kCreateArticle = "CREATE TABLE tb_article (id TEXT PRIMARY KEY, sync TEXT, "
                                   "createTime INTEGER, updateTime INTEGER, name TEXT, type TEXT, "
                                   "brief TEXT, bookId TEXT, volumeId TEXT, seq INTEGER, "
                                   "wordsNumText INTEGER, wordsNumAll INTEGER, text TEXT)";
const char *const kCreateHistory = "CREATE TABLE tb_history (id TEXT PRIMARY KEY, sync TEXT, "
                                   "createTime INTEGER, updateTime INTEGER, articleId TEXT, "
                                   "wordsNumText INTEGER, wordsNumAll INTEGER, text TEXT)";
const char *const kCreateRecycle = "CREATE TABLE tb_recycle (id TEXT PRIMARY KEY, sync TEXT, "
                                   "createTime INTEGER, updateTime INTEGER, name TEXT, type TEXT, "
                                   "bookName TEXT, wordsNumText INTEGER, wordsNumAll INTEGER, "
                                   "text TEXT)";
const char *const kCreateStat = "CREATE TABLE tb_stat (id TEXT PRIMARY KEY, sync TEXT, "
                                "createTime INTEGER, updateTime INTEGER, date INTEGER, "
                                "wordsTxtTotal INTEGER, wordsAllTotal INTEGER, "
                                "wordsTxtInput INTEGER, wordsAllInput INTEGER, "
                                "deviceId TEXT NOT NULL DEFAULT '', "
                                "writeDuration INTEGER NOT NULL DEFAULT 0, "
                                "idleDuration INTEGER NOT NULL DEFAULT 0)";

const char *const kIndexArticleSeq =
    "CREATE INDEX IF NOT EXISTS idx_article_seq ON tb_article (seq)";
const char *const kIndexArticleTypeSyncWords =
    "CREATE INDEX IF NOT EXISTS idx_article_type_sync_words ON tb_article "
    "(type, sync, wordsNumAll, wordsNumText)";
const char *const kIndexArticleBookIdLong =
    "CREATE INDEX IF NOT EXISTS idx_article_bookid_long ON tb_article "
    "(bookId, type, volumeId, seq, createTime, sync, id, name, wordsNumAll, wordsNumText)";
const char *const kIndexHistory = "CREATE INDEX IF NOT EXISTS idx_history_articleid_createtime "
                                  "ON tb_history (articleId, createTime)";
const char *const kIndexRecycle = "CREATE INDEX IF NOT EXISTS idx_recycle_updatetime ON "
                                  "tb_recycle (updateTime)";
const char *const kIndexStat = "CREATE INDEX IF NOT EXISTS idx_stat_date_updatetime ON tb_stat "
                               "(date, updateTime)";

int userVersion(DbConnection &db)
{
    DbStatement statement = db.prepare("PRAGMA user_version");
    return statement.step() ? int(statement.int64(0)) : 0;
}

const char *const kTables[] = {"tb_group",   "tb_book",    "tb_volume", "tb_article",
                               "tb_history", "tb_recycle", "tb_stat"};

// The file's own tables (SQLite's internal ones aside).
QStringList tableNames(DbConnection &db)
{
    return db.queryColumn("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                          "'sqlite_%' ORDER BY name");
}

void configure(DbConnection &db)
{
    const QStringList mode = db.queryColumn("PRAGMA journal_mode = WAL;");
    qDebug().noquote() << QStringLiteral("journal_mode: ") + mode.join(QStringLiteral(", "));
    db.queryColumn("PRAGMA synchronous = NORMAL;");
    db.queryColumn("PRAGMA busy_timeout = 5000;");
    // A long chapter spans about a hundred pages; with SQLite's default 2 MB page cache a save
    // re-reads and re-writes them from the file every time. 16 MB keeps a working set of
    // several long chapters in memory (the file itself is unchanged by this).
    db.queryColumn("PRAGMA cache_size = -16384;");
    // Every save of a long chapter rewrites its pages into the log. SQLite's default copies the
    // log into the file once it holds 1000 pages (about one save of a 1,000,000-character
    // chapter), so nearly every save paid a checkpoint. Checkpointing at about 64 MB copies a
    // page once for many saves. A committed save is in the log already: a crash or a kill
    // loses nothing by the wait. The log is cut back to that size after a checkpoint.
    const QStringList pageSize = db.queryColumn("PRAGMA page_size;");
    const qint64 bytes =
        pageSize.isEmpty() ? 4096 : qMax<qint64>(512, pageSize.first().toLongLong());
    constexpr qint64 kLogBytes = 64 * 1024 * 1024;
    db.queryColumn("PRAGMA wal_autocheckpoint = " + QByteArray::number(kLogBytes / bytes) + ";");
    db.queryColumn("PRAGMA journal_size_limit = " + QByteArray::number(kLogBytes) + ";");
}

void applyStep(DbConnection &db, int step)
{
    switch (step) {
    case 1:
        db.execScript("ALTER TABLE tb_book ADD groupId TEXT NOT NULL DEFAULT '';");
        db.execScript(kCreateGroup);
        break;
    case 2: {
        DbStatement fill = db.prepare("UPDATE tb_book SET groupId = ? WHERE groupId IS NULL");
        fill.bind(1, QString(QLatin1String("")));
        fill.exec();
        db.execScript("ALTER TABLE tb_book RENAME TO tb_book_old;");
        db.execScript(kCreateBook);
        db.execScript("INSERT INTO tb_book (id, sync, createTime, updateTime, name, author, "
                      "flag, cover, brief, seq, groupId) SELECT id, sync, createTime, "
                      "updateTime, name, author, flag, cover, brief, seq, groupId FROM "
                      "tb_book_old;");
        db.execScript("DROP TABLE tb_book_old;");
        break;
    }
    case 3: {
        QStringList present;
        {
            DbStatement info = db.prepare("PRAGMA table_info(tb_stat)");
            while (info.step())
                present.append(info.text(1));
        }
        if (!present.contains(QLatin1String("deviceId")))
            db.execScript("ALTER TABLE tb_stat ADD deviceId TEXT NOT NULL DEFAULT '';");
        if (!present.contains(QLatin1String("writeDuration")))
            db.execScript("ALTER TABLE tb_stat ADD writeDuration INTEGER NOT NULL DEFAULT 0;");
        if (!present.contains(QLatin1String("idleDuration")))
            db.execScript("ALTER TABLE tb_stat ADD idleDuration INTEGER NOT NULL DEFAULT 0;");
        break;
    }
    case 4:
        for (const char *sql : {kIndexArticleSeq, kIndexArticleTypeSyncWords,
                                kIndexArticleBookIdLong, kIndexHistory, kIndexRecycle, kIndexStat})
            db.execScript(sql);
        break;
    default:
        break;
    }
}

} // namespace

void AppDbSchema::create(DbConnection &db)
{
    db.execScript(kCreateGroup);
    db.execScript(kCreateBook);
    db.execScript(kCreateVolume);
    db.execScript(kCreateArticle);
    db.execScript(kIndexArticleSeq);
    db.execScript(kIndexArticleTypeSyncWords);
    db.execScript(kIndexArticleBookIdLong);
    db.execScript(kCreateHistory);
    db.execScript(kIndexHistory);
    db.execScript(kCreateRecycle);
    db.execScript(kIndexRecycle);
    db.execScript(kCreateStat);
    db.execScript(kIndexStat);
}

void AppDbSchema::upgrade(DbConnection &db, int oldVersion, int newVersion)
{
    for (int step = oldVersion; step < newVersion; ++step) {
        try {
            applyStep(db, step);
        } catch (const DbError &error) {
            const QString lead = QStringLiteral("数据库版本错误（old:%1,cur:%2 new:%3）：")
                                     .arg(oldVersion)
                                     .arg(step)
                                     .arg(newVersion);
            const FileProblem problem = error.problem();
            const QString why = problem == FileProblem::unknown
                                    ? QStringLiteral("升级未能完成，文件保持原样。")
                                    : FileFailureText::headline(problem, AppDb::fileLabel());
            throw DbError(lead + u'\n' + error.message(), problem, lead + why, error.code());
        }
    }
}

QString AppDbSchema::quickCheck(DbConnection &db)
{
    const QStringList found = db.queryColumn("PRAGMA quick_check(20)");
    if (found == QStringList{QStringLiteral("ok")})
        return {};
    return found.isEmpty() ? QStringLiteral("quick_check gave no answer") : found.join(u'\n');
}

DbError AppDbSchema::damagedError(const QString &verdict)
{
    return DbError(QStringLiteral("the file's pages are damaged (quick_check: %1); it was left as "
                                  "it is")
                       .arg(verdict),
                   FileProblem::damaged,
                   FileFailureText::headline(FileProblem::damaged, AppDb::fileLabel()),
                   SQLITE_CORRUPT);
}

bool AppDbSchema::open(DbConnection &db, const QString &path)
{
    const int newVersion = AppDb::kVersion;
    try {
        if (QFileInfo(path).isDir()) {
            throw DbError(
                QStringLiteral("the path is a folder"), FileProblem::foreign,
                QStringLiteral("%1的位置上是一个文件夹，不是文件。").arg(AppDb::fileLabel()));
        }
        db.open(path);
        // Until the file is known to be a library of ours, nothing is written to it, not even
        // the journal mode, and closing it does not fold its journal in: a refused file stays
        // byte for byte as it was.
        sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const int oldVersion = userVersion(db);
        if (oldVersion > newVersion) {
            const QString message =
                QStringLiteral("数据库版本不兼容（old:%1, new:%2），请下载安装最新版本。")
                    .arg(oldVersion)
                    .arg(newVersion);
            throw DbError(message, FileProblem::newerVersion, message);
        }
        const QStringList tables = tableNames(db);
        if (oldVersion == 0 && !tables.isEmpty()) {
            // Every file this application made has a version: one without, holding tables of
            // its own, belongs to another program.
            throw DbError(QStringLiteral("the file has no version and tables of its own (%1): it "
                                         "is not a library; it was left as it is")
                              .arg(tables.join(QStringLiteral(", "))),
                          FileProblem::foreign,
                          FileFailureText::headline(FileProblem::foreign, AppDb::fileLabel()));
        }
        if (oldVersion == newVersion) {
            QStringList missing;
            for (const char *table : kTables) {
                if (!tables.contains(QLatin1StringView(table)))
                    missing.append(QLatin1StringView(table));
            }
            if (!missing.isEmpty()) {
                throw DbError(QStringLiteral("the file is at version %1 but lacks %2; it was left "
                                             "as it is")
                                  .arg(newVersion)
                                  .arg(missing.join(QStringLiteral(", "))),
                              FileProblem::damaged,
                              QStringLiteral("%1不完整，缺少它的数据表。").arg(AppDb::fileLabel()));
            }
        }
        // An upgrade rewrites tables, and switching a file to the write-ahead log rewrites its
        // header: the pages they build on are checked first (both are rare, so such a start
        // may take the time). A file in the log already is checked beside the store.
        const bool inLog =
            db.queryColumn("PRAGMA journal_mode") == QStringList{QStringLiteral("wal")};
        if ((oldVersion > 0 && oldVersion < newVersion) || (oldVersion == newVersion && !inLog)) {
            const QString verdict = quickCheck(db);
            if (!verdict.isEmpty())
                throw damagedError(verdict);
        }
        configure(db);
        sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (oldVersion == newVersion)
            return inLog;
        db.transaction(
            [&] {
                // Read again inside the lock: the version cannot change under the upgrade.
                const int version = userVersion(db);
                if (version == 0)
                    create(db);
                else if (version < newVersion)
                    upgrade(db, version, newVersion);
                db.execScript("PRAGMA user_version = " + QByteArray::number(newVersion));
            },
            "BEGIN EXCLUSIVE");
        return false;
    } catch (...) {
        if (db.isOpen())
            sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db.close();
        throw;
    }
}
