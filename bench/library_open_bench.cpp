// Opening a library of 500 books and 100,000 chapters of 2,000 characters (about 600 MB): the
// check of its pages (PRAGMA quick_check), which runs beside the store on a connection of its
// own; the open and the shelf's first read while that check runs, beside the same open and read
// of a file already found sound (no check, the baseline); and the first write after the open,
// which waits for the check's verdict.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/app_db_schema.h"
#include "core/database/page_check.h"
#include "core/database/shelf_helper.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {
int books()
{
    return BenchSupport::smoke() ? 5 : 500;
}
constexpr int kChaptersPerBook = 200;
constexpr int kChapterLength = 2000;

void fillLibrary(DbConnection &db, int bookCount)
{
    const QString text = BenchSupport::chapterProse(kChapterLength);
    db.transaction([&] {
        for (int b = 0; b < bookCount; ++b) {
            const QString bookId = QStringLiteral("book%1").arg(b);
            db.prepare("INSERT INTO tb_book (id, sync, createTime, updateTime, name, seq, groupId) "
                       "VALUES (?, '', 1, 1, ?, ?, '')")
                .bindAll(bookId, QStringLiteral("第%1本书").arg(b), qint64(b))
                .exec();
            for (int c = 0; c < kChaptersPerBook; ++c) {
                db.prepare("INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, "
                           "bookId, volumeId, text, seq, wordsNumText, wordsNumAll) VALUES (?, '', "
                           "1, 1, ?, 'chapter', ?, '', ?, ?, 2000, 2000)")
                    .bindAll(QStringLiteral("c%1_%2").arg(b).arg(c),
                             QStringLiteral("第%1章").arg(c), bookId, text, qint64(c))
                    .exec();
            }
        }
    });
}

const QString &library()
{
    static const QString path = [] {
        auto *dir = new QTemporaryDir;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("device0"));
        const QString file = dir->filePath(QStringLiteral("qv_database.db"));
        QCoro::waitFor(AppDb::initAt(file));
        QCoro::waitFor(AppDb::run([n = books()](DbConnection &db) { fillLibrary(db, n); }));
        AppDb::shutdown();
        return file;
    }();
    return path;
}

// Runs task on the event loop to its end.
template <typename T> T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

void BM_PageCheckOfTheWholeFile(benchmark::State &state)
{
    const QString &path = library();
    for (auto _ : state) {
        DbConnection db;
        db.open(path, DbConnection::Mode::readOnly);
        if (!AppDbSchema::quickCheck(db).isEmpty())
            throw std::runtime_error("the library's pages are not sound");
    }
    state.counters["file_mb"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PageCheckOfTheWholeFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Open and the shelf's first read (what the main window's first paint waits for), with the page
// check running beside them or, for the baseline, with no check to run.
void BM_OpenAndFirstShelfRead(benchmark::State &state)
{
    const bool checking = state.range(0) == 1;
    const QString &path = library();
    for (auto _ : state) {
        if (checking)
            PageCheck::instance().forget();
        QElapsedTimer timer;
        timer.start();
        wait(AppDb::initAt(path));
        const QList<ShelfItem> shelf = wait(ShelfHelper::queryList());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(shelf);
        wait(AppDb::fileChecked());
        AppDb::shutdown();
    }
}
BENCHMARK(BM_OpenAndFirstShelfRead)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("checking")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The first write after the open: it waits for the verdict of the check started by the open.
void BM_FirstWriteAfterTheOpen(benchmark::State &state)
{
    const QString &path = library();
    for (auto _ : state) {
        PageCheck::instance().forget();
        wait(AppDb::initAt(path));
        QElapsedTimer timer;
        timer.start();
        wait(AppDb::run([](DbConnection &db) {
            db.prepare("UPDATE tb_book SET seq = seq WHERE id = 'book0'").exec();
        }));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        AppDb::shutdown();
    }
}
BENCHMARK(BM_FirstWriteAfterTheOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
