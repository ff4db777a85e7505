// Saving a chapter on every change: the store thread's job for one save of a 100,000-character
// chapter (re-read, snapshot check, word count, update, statistics), the same job as an open
// chapter's document runs it (behind the check of the row it was made on), and the UI thread's
// share of the same save (issuing the job, then the event, the flag and the day's running input).
// Baseline in the same run: a job that only writes the text column.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_helper.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/time_utils.h"

#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

// The median of the single saves (a mean would be ruled by the rare WAL checkpoint).
void reportMedian(benchmark::State &state, std::vector<double> samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2] * 1000.0;
    state.counters["p90_ms"] = samples[samples.size() * 9 / 10] * 1000.0;
}

int chapterLength()
{
    return BenchSupport::smoke() ? 10'000 : 100'000;
}

int libraryChapters()
{
    return BenchSupport::smoke() ? 20 : 2'000;
}

struct Library
{
    QTemporaryDir dir;
    QString articleId;
};

Library &library()
{
    static Library *lib = [] {
        auto *created = new Library;
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench0000000000000000000000000001"));
        QCoro::waitFor(AppDb::initAt(created->dir.filePath(QStringLiteral("qv_database.db"))));
        const int chapters = libraryChapters();
        auto fill = [chapters](DbConnection &db) {
            db.transaction([&] {
                const QString body = BenchSupport::prose(2'500);
                for (int i = 0; i < chapters; ++i) {
                    const std::optional<Article> a = ArticleHelper::insert(
                        db, QStringLiteral("chapter"), QStringLiteral("第%1章").arg(i),
                        QStringLiteral("book"), QStringLiteral("v%1").arg(i / 100),
                        TimeUtils::now());
                    DbStatement s = db.prepare("UPDATE tb_article SET text = ?, wordsNumText = "
                                               "2200, wordsNumAll = 2400 WHERE id = ?");
                    s.bindAll(body, a->id);
                    s.exec();
                }
            });
        };
        QCoro::waitFor(AppDb::run(std::move(fill)));
        const std::optional<Article> target =
            QCoro::waitFor(ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("长章"),
                                                 QStringLiteral("book"), QString(), false));
        created->articleId = target->id;
        QCoro::waitFor(ArticleHelper::updateText(target->id, BenchSupport::prose(chapterLength())));
        return created;
    }();
    return *lib;
}

// Typing at the end of the chapter: each save differs from the last by one character.
QString nextText(const QString &base, int i)
{
    return (i % 2 == 0) ? base + QChar(u'字') : base;
}

void BM_StoreJobSave100k(benchmark::State &state)
{
    Library &lib = library();
    const QString base = BenchSupport::prose(chapterLength());
    ArticleHelper::SaveInput input;
    input.deviceId = DeviceIdUtils::getDeviceId();
    input.runningKey = QStringLiteral("bench");
    std::vector<double> samples;
    int i = 0;
    for (auto _ : state) {
        const QString text = nextText(base, i++);
        auto job = [&lib, &text, &input](DbConnection &db) {
            const auto start = std::chrono::steady_clock::now();
            db.transaction([&] {
                ArticleHelper::updateText(db, lib.articleId, text, input, TimeUtils::now());
            });
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        const double seconds = QCoro::waitFor(AppDb::run(std::move(job)));
        samples.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    reportMedian(state, samples);
}
BENCHMARK(BM_StoreJobSave100k)->UseManualTime()->Unit(benchmark::kMillisecond);

// The chapter document's save of the same text: the same job behind the check that the stored
// row is still the one the document saw (its change time), in the same transaction.
void BM_StoreJobDocumentSave100k(benchmark::State &state)
{
    Library &lib = library();
    const QString base = BenchSupport::prose(chapterLength());
    ArticleHelper::SaveInput input;
    input.deviceId = DeviceIdUtils::getDeviceId();
    input.runningKey = QStringLiteral("bench");
    qint64 seen = QCoro::waitFor(ArticleHelper::queryById(lib.articleId))->updateTime;
    std::vector<double> samples;
    int i = 0;
    for (auto _ : state) {
        ArticleHelper::DocumentSave save;
        save.baseUpdateTime = seen;
        save.text = nextText(base, i++);
        auto job = [&lib, &save, &input](DbConnection &db) {
            const auto start = std::chrono::steady_clock::now();
            ArticleHelper::TextSave text;
            const ArticleHelper::DocumentAnswer answer = ArticleHelper::saveDocument(
                db, lib.articleId, save, input, TimeUtils::now(), &text);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return std::make_pair(seconds, answer.row ? answer.row->updateTime : qint64(0));
        };
        const auto [seconds, updateTime] = QCoro::waitFor(AppDb::run(std::move(job)));
        if (updateTime == 0)
            state.SkipWithError("the save was not written");
        seen = updateTime;
        samples.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    reportMedian(state, samples);
}
BENCHMARK(BM_StoreJobDocumentSave100k)->UseManualTime()->Unit(benchmark::kMillisecond);

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The UI thread's CPU time for one whole save, waiting included (the wait itself sleeps).
void BM_UiShareSave100k(benchmark::State &state)
{
    Library &lib = library();
    const QString base = BenchSupport::prose(chapterLength());
    std::vector<double> samples;
    int i = 0;
    for (auto _ : state) {
        const QString text = nextText(base, i++);
        const double start = threadCpuSeconds();
        QCoro::waitFor(ArticleHelper::updateText(lib.articleId, text));
        const double seconds = threadCpuSeconds() - start;
        samples.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    reportMedian(state, samples);
}
BENCHMARK(BM_UiShareSave100k)->UseManualTime()->Unit(benchmark::kMillisecond);

// Baseline: the same text written alone, without re-read, snapshot, count or statistics.
void BM_BaselinePlainTextUpdate(benchmark::State &state)
{
    Library &lib = library();
    const QString base = BenchSupport::prose(chapterLength());
    int i = 0;
    for (auto _ : state) {
        const QString text = nextText(base, i++);
        auto job = [&lib, &text](DbConnection &db) {
            const auto start = std::chrono::steady_clock::now();
            DbStatement s = db.prepare("UPDATE tb_article SET text = ? WHERE id = ?");
            s.bindAll(text, lib.articleId);
            s.exec();
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        state.SetIterationTime(QCoro::waitFor(AppDb::run(std::move(job))));
    }
}
BENCHMARK(BM_BaselinePlainTextUpdate)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
