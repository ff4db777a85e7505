// The shelf: 500 books (450 in 50 groups, 50 on the top level), 200 chapters each. Reading the
// shelf's top level with every group's covers and counts and every book's counts, and deleting
// a book of 2,000 chapters (5,000,000 characters) into the recycle bin.
// Baselines in the same run: the shelf counted with two queries per book (what the grouped
// queries replace), and a plain two-statement bulk copy-and-delete of the same 2,000 rows.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/shelf_helper.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_recycle/recycle_dao.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/id_utils.h"
#include "core/utils/time_utils.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 50;
constexpr int kBooksPerGroup = 9;
constexpr int kTopBooks = 50;

int chaptersPerBook()
{
    return BenchSupport::smoke() ? 5 : 200;
}

int chaptersToDelete()
{
    return BenchSupport::smoke() ? 20 : 2'000;
}

void insertChapters(DbConnection &db, const QString &bookId, int count, const QString &text)
{
    for (int i = 0; i < count; ++i) {
        // A statement handle runs once; the next one comes from the connection's cache.
        DbStatement insert = db.prepare(
            "INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, brief, "
            "bookId, volumeId, text, seq, wordsNumText, wordsNumAll) VALUES (?, 'add', 1, 1, ?, "
            "'chapter', '', ?, '', ?, ?, ?, ?)");
        insert.bindAll(IdUtils::createUUID(), QStringLiteral("第%1章").arg(i + 1), bookId, text,
                       qint64(i), qint64(text.size()), qint64(text.size()));
        insert.exec();
    }
}

void insertBook(DbConnection &db, const QString &id, const QString &groupId, qint64 seq)
{
    DbStatement insert = db.prepare(
        "INSERT INTO tb_book (id, sync, createTime, updateTime, name, author, flag, cover, "
        "brief, seq, groupId) VALUES (?, 'add', 1, 1, ?, '', '', '', '', ?, ?)");
    insert.bindAll(id, QStringLiteral("书") + id, seq, groupId);
    insert.exec();
}

void library()
{
    static QTemporaryDir *dir = [] {
        auto *created = new QTemporaryDir;
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench00000000000000000000000000a"));
        QCoro::waitFor(AppDb::initAt(created->filePath(QStringLiteral("qv_database.db"))));
        auto fill = [count = chaptersPerBook()](DbConnection &db) {
            db.transaction([&] {
                const QString text = QStringLiteral("短章");
                qint64 seq = 0;
                for (int g = 0; g < kGroups; ++g) {
                    const QString groupId = QStringLiteral("group%1").arg(g);
                    DbStatement group = db.prepare("INSERT INTO tb_group (id, sync, createTime, "
                                                   "updateTime, name, seq, remarks) VALUES (?, "
                                                   "'add', 1, 1, ?, ?, '')");
                    group.bindAll(groupId, QStringLiteral("分组%1").arg(g), seq++);
                    group.exec();
                    for (int b = 0; b < kBooksPerGroup; ++b) {
                        const QString bookId = QStringLiteral("g%1b%2").arg(g).arg(b);
                        insertBook(db, bookId, groupId, seq++);
                        insertChapters(db, bookId, count, text);
                    }
                }
                for (int b = 0; b < kTopBooks; ++b) {
                    const QString bookId = QStringLiteral("top%1").arg(b);
                    insertBook(db, bookId, QString(), seq++);
                    insertChapters(db, bookId, count, text);
                }
            });
        };
        QCoro::waitFor(AppDb::run(std::move(fill)));
        return created;
    }();
    Q_UNUSED(dir);
}

void BM_ShelfQueryList500Books(benchmark::State &state)
{
    library();
    for (auto _ : state) {
        const QList<ShelfItem> items = QCoro::waitFor(ShelfHelper::queryList());
        if (items.size() != kGroups + kTopBooks)
            state.SkipWithError("wrong shelf size");
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_ShelfQueryList500Books)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineShelfCountedPerBook(benchmark::State &state)
{
    library();
    for (auto _ : state) {
        auto job = [](DbConnection &db) {
            QList<Book> books = AppDb::bookDao().queryAll(db);
            for (Book &book : books) {
                DbStatement volumes =
                    db.prepare("SELECT COUNT(*) FROM tb_volume WHERE bookId = ? AND "
                               "IFNULL(sync, '') <> 'del'");
                volumes.bind(1, book.id);
                if (volumes.step())
                    book.volumeCount = volumes.int64(0);
                DbStatement chapters = db.prepare(
                    "SELECT COUNT(*), IFNULL(SUM(wordsNumAll), 0) FROM tb_article WHERE bookId = "
                    "? AND type = 'chapter' AND IFNULL(sync, '') <> 'del'");
                chapters.bind(1, book.id);
                if (chapters.step()) {
                    book.chapterCount = chapters.int64(0);
                    book.wordsNum = chapters.int64(1);
                }
            }
            return books;
        };
        benchmark::DoNotOptimize(QCoro::waitFor(AppDb::run(std::move(job))));
    }
}
BENCHMARK(BM_BaselineShelfCountedPerBook)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fresh book of chapters at 2,500 characters each, made outside the timing. A synced book
// (argument 1) leaves tombstones; one never synced is removed outright.
QString makeBigBook(benchmark::State &state)
{
    state.PauseTiming();
    const QString id = IdUtils::createUUID();
    auto fill = [id, count = chaptersToDelete(), synced = state.range(0) == 1](DbConnection &db) {
        db.transaction([&] {
            insertBook(db, id, QString(), 100'000);
            insertChapters(db, id, count, QString(2'500, QChar(u'文')));
            if (synced) {
                DbStatement clean = db.prepare("UPDATE tb_article SET sync = '' WHERE bookId = ?");
                clean.bind(1, id);
                clean.exec();
            }
        });
    };
    QCoro::waitFor(AppDb::run(std::move(fill)));
    state.ResumeTiming();
    return id;
}

void BM_DeleteBook2000Chapters(benchmark::State &state)
{
    library();
    double worstGapMs = 0;
    for (auto _ : state) {
        const QString id = makeBigBook(state);
        Book book;
        book.id = id;
        // A 1 ms ticker on the UI thread: its longest gap while the delete runs is how long the
        // UI thread was held up.
        QElapsedTimer sinceTick;
        sinceTick.start();
        qint64 longestGap = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        ticker.start(1);
        QCoro::waitFor(BookHelper::remove(book));
        ticker.stop();
        worstGapMs = std::max(worstGapMs, double(longestGap));
    }
    state.counters["ui_longest_gap_ms"] = worstGapMs;
}
BENCHMARK(BM_DeleteBook2000Chapters)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(8);

void BM_BaselineBulkCopyAndDelete2000(benchmark::State &state)
{
    library();
    for (auto _ : state) {
        const QString id = makeBigBook(state);
        auto job = [id](DbConnection &db) {
            db.transaction([&] {
                DbStatement copy = db.prepare(
                    "INSERT INTO tb_recycle (id, sync, createTime, updateTime, name, type, "
                    "bookName, wordsNumText, wordsNumAll, text) SELECT 'b' || id, 'add', 1, 1, "
                    "name, type, '', wordsNumText, wordsNumAll, text FROM tb_article WHERE "
                    "bookId = ?");
                copy.bind(1, id);
                copy.exec();
                DbStatement remove = db.prepare("DELETE FROM tb_article WHERE bookId = ?");
                remove.bind(1, id);
                remove.exec();
            });
        };
        QCoro::waitFor(AppDb::run(std::move(job)));
    }
}
BENCHMARK(BM_BaselineBulkCopyAndDelete2000)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(8);

} // namespace
