// Typing into a chapter of 1,000,000 characters with a save after every keystroke, 2,000 saves
// in a row: the store thread's job per save (re-read, snapshot check, word count, update,
// statistics), the UI thread's share of each save (issuing the job, then the event, the flag
// and the day's running input), and the size of the write-ahead log meanwhile.
// Baseline in the same run: a plain UPDATE of the same texts.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_helper.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/time_utils.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

int chapterLength()
{
    return BenchSupport::smoke() ? 10'000 : 1'000'000;
}

int saves()
{
    return BenchSupport::smoke() ? 20 : 2'000;
}

struct Library
{
    QTemporaryDir dir;
    QString path;
    QString articleId;
    QString base;
};

Library &library()
{
    static Library *lib = [] {
        auto *created = new Library;
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench0000000000000000000000000002"));
        created->path = created->dir.filePath(QStringLiteral("qv_database.db"));
        QCoro::waitFor(AppDb::initAt(created->path));
        const std::optional<Article> target =
            QCoro::waitFor(ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("长章"),
                                                 QStringLiteral("book"), QString(), false));
        created->articleId = target->id;
        created->base = BenchSupport::prose(chapterLength());
        QCoro::waitFor(ArticleHelper::updateText(target->id, created->base));
        return created;
    }();
    return *lib;
}

// The text after the i-th keystroke of a session: one more character typed at the end.
QString typed(const QString &base, int i, QChar letter)
{
    return base + QString(i + 1, letter);
}

qint64 walBytes(const Library &lib)
{
    return QFileInfo(lib.path + QStringLiteral("-wal")).size();
}

struct Samples
{
    std::vector<double> ms;
    qint64 walMax = 0;

    void report(benchmark::State &state)
    {
        std::sort(ms.begin(), ms.end());
        double total = 0;
        for (double v : ms)
            total += v;
        state.counters["mean_ms"] = total / double(ms.size());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
        state.counters["max_ms"] = ms.back();
        state.counters["wal_max_MiB"] = double(walMax) / (1024.0 * 1024.0);
        state.counters["saves"] = double(ms.size());
        state.SetIterationTime(total / 1000.0);
    }
};

double elapsedMs(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The store thread's job of each save, timed on the store thread.
void BM_StoreJobSave1M(benchmark::State &state)
{
    Library &lib = library();
    ArticleHelper::SaveInput input;
    input.deviceId = DeviceIdUtils::getDeviceId();
    input.runningKey = QStringLiteral("bench");
    for (auto _ : state) {
        Samples samples;
        for (int i = 0; i < saves(); ++i) {
            const QString text = typed(lib.base, i, u'字');
            auto job = [&lib, &text, &input](DbConnection &db) {
                const auto start = std::chrono::steady_clock::now();
                ArticleHelper::saveText(db, lib.articleId, text, input, TimeUtils::now());
                return elapsedMs(start);
            };
            samples.ms.push_back(QCoro::waitFor(AppDb::run(std::move(job))));
            samples.walMax = std::max(samples.walMax, walBytes(lib));
        }
        samples.report(state);
    }
}
BENCHMARK(BM_StoreJobSave1M)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first save after the chapter was read as its tab reads it on opening, the writer's first
// key coming once the store has stood idle long enough to give the read's memory back (SQLite's
// cached pages, the freed buffers): this save reads the old pages from the file again and
// faults its buffers in afresh. Baseline in the same run: the same save when the key comes at
// once, before anything was given back, as every save did before.
void firstSavesAfterOpening(benchmark::State &state, int keyAfterMs)
{
    Library &lib = library();
    ArticleHelper::SaveInput input;
    input.deviceId = DeviceIdUtils::getDeviceId();
    input.runningKey = QStringLiteral("bench");
    const int rounds = BenchSupport::smoke() ? 2 : 30;
    for (auto _ : state) {
        Samples samples;
        for (int i = 0; i < rounds; ++i) {
            const std::optional<Article> opened =
                QCoro::waitFor(ArticleHelper::queryById(lib.articleId));
            const QString text = opened->text + u'开';
            if (keyAfterMs > 0)
                BenchSupport::runEventLoopFor(keyAfterMs);
            auto job = [&lib, &text, &input](DbConnection &db) {
                const auto start = std::chrono::steady_clock::now();
                ArticleHelper::saveText(db, lib.articleId, text, input, TimeUtils::now());
                return elapsedMs(start);
            };
            samples.ms.push_back(QCoro::waitFor(AppDb::run(std::move(job))));
            samples.walMax = std::max(samples.walMax, walBytes(lib));
        }
        samples.report(state);
    }
}

void BM_StoreJobFirstSaveAfterOpening1M(benchmark::State &state)
{
    firstSavesAfterOpening(state, 1000);
}
BENCHMARK(BM_StoreJobFirstSaveAfterOpening1M)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BaselineFirstSaveRightAfterOpening1M(benchmark::State &state)
{
    firstSavesAfterOpening(state, 0);
}
BENCHMARK(BM_BaselineFirstSaveRightAfterOpening1M)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Baseline: the same texts written by a plain UPDATE of the text column alone.
void BM_BaselinePlainUpdate1M(benchmark::State &state)
{
    Library &lib = library();
    for (auto _ : state) {
        Samples samples;
        for (int i = 0; i < saves(); ++i) {
            const QString text = typed(lib.base, i, u'文');
            auto job = [&lib, &text](DbConnection &db) {
                const auto start = std::chrono::steady_clock::now();
                DbStatement s = db.prepare("UPDATE tb_article SET text = ? WHERE id = ?");
                s.bindAll(text, lib.articleId);
                s.exec();
                return elapsedMs(start);
            };
            samples.ms.push_back(QCoro::waitFor(AppDb::run(std::move(job))));
            samples.walMax = std::max(samples.walMax, walBytes(lib));
        }
        samples.report(state);
    }
}
BENCHMARK(BM_BaselinePlainUpdate1M)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// The UI thread's CPU time for each whole save, waiting included (the wait itself sleeps).
void BM_UiShareSave1M(benchmark::State &state)
{
    Library &lib = library();
    for (auto _ : state) {
        Samples samples;
        for (int i = 0; i < saves(); ++i) {
            const QString text = typed(lib.base, i, u'章');
            const double start = threadCpuMs();
            QCoro::waitFor(ArticleHelper::updateText(lib.articleId, text));
            samples.ms.push_back(threadCpuMs() - start);
            samples.walMax = std::max(samples.walMax, walBytes(lib));
        }
        samples.report(state);
    }
}
BENCHMARK(BM_UiShareSave1M)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
