// The phone-layout mine page on a library of 500 books and 100,000 chapters: pushing it up to
// its first painted frame with the three counts in it (the UI thread's own work, counted in
// thread CPU time, beside the wall time), and the counts' reads alone. The about page and the
// two choice pages pushed and painted. Baseline in the same run: one plain COUNT query per
// table (books, articles).
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "features/about/about_page.h"
#include "features/mine/mine_page.h"
#include "features/mine/mine_page_logic.h"
#include "features/settings/dark_mode/dark_mode_page.h"
#include "features/settings/screen_orientation/screen_orientation_page.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>

namespace {
int books()
{
    return BenchSupport::smoke() ? 10 : 500;
}
constexpr int kChaptersPerBook = 200;

void fillLibrary(DbConnection &db, int bookCount)
{
    db.transaction([&] {
        for (int b = 0; b < bookCount; ++b) {
            const QString bookId = QStringLiteral("book%1").arg(b);
            DbStatement book = db.prepare("INSERT INTO tb_book (id, sync, createTime, updateTime, "
                                          "name, seq, groupId) VALUES (?, 'add', 1, 1, ?, ?, '')");
            book.bindAll(bookId, QStringLiteral("第%1本书").arg(b), qint64(b));
            book.exec();
            for (int c = 0; c < kChaptersPerBook; ++c) {
                DbStatement chapter = db.prepare(
                    "INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, "
                    "bookId, volumeId, text, seq, wordsNumText, wordsNumAll) VALUES (?, 'add', "
                    "1, 1, 'c', 'chapter', ?, '', '', ?, ?, ?)");
                chapter.bindAll(QStringLiteral("c%1_%2").arg(b).arg(c), bookId, qint64(c),
                                qint64(2000 + c), qint64(2100 + c));
                chapter.exec();
            }
        }
    });
}

QvWindow &window()
{
    static QvWindow *shown = [] {
        auto *dir = new QTemporaryDir;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("device0"));
        QCoro::waitFor(AppDb::initAt(dir->filePath(QStringLiteral("qv_database.db"))));
        QCoro::waitFor(AppDb::run([n = books()](DbConnection &db) { fillLibrary(db, n); }));
        DialogUtils::setTransitionsEnabled(false);
        auto *created = new QvWindow;
        created->resize(390, 844);
        created->start([] { return new QWidget; });
        created->show();
        QApplication::processEvents();
        return created;
    }();
    return *shown;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void closeTop()
{
    Navigator *navigator = window().navigator();
    navigator->remove(navigator->currentRoute());
    QApplication::processEvents();
}

// The counts are set one after another, the word count last.
void waitForWordCount(MinePageLogic *logic)
{
    if (logic->wordCount.get() != 0)
        return;
    QEventLoop loop;
    QObject::connect(logic->wordCount.notifier(), &ObservableSignal::changed, &loop,
                     &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_PushMinePageToFirstFrameWithCounts(benchmark::State &state)
{
    window();
    double uiMs = 0;
    double storeWaitMs = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = threadCpuMs();
        auto *page = new MinePage;
        NavigatorUtils::pushPage(page);
        const qint64 pushed = wall.nsecsElapsed();
        waitForWordCount(page->logic());
        const qint64 counted = wall.nsecsElapsed();
        window().repaint();
        uiMs += threadCpuMs() - cpuStart;
        storeWaitMs += static_cast<double>(counted - pushed) / 1e6;
        state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        closeTop();
        state.ResumeTiming();
    }
    state.counters["ui_thread_ms"] = benchmark::Counter(uiMs, benchmark::Counter::kAvgIterations);
    state.counters["counts_wait_ms"] =
        benchmark::Counter(storeWaitMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PushMinePageToFirstFrameWithCounts)->Unit(benchmark::kMillisecond)->UseManualTime();

void pushAndPaint(benchmark::State &state, const std::function<QWidget *()> &build)
{
    window();
    double uiMs = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = threadCpuMs();
        NavigatorUtils::pushPage(build());
        window().repaint();
        uiMs += threadCpuMs() - cpuStart;
        state.SetIterationTime(static_cast<double>(wall.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        closeTop();
        state.ResumeTiming();
    }
    state.counters["ui_thread_ms"] = benchmark::Counter(uiMs, benchmark::Counter::kAvgIterations);
}

void BM_PushAboutPage(benchmark::State &state)
{
    pushAndPaint(state, [] { return new AboutPage; });
}
BENCHMARK(BM_PushAboutPage)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PushDarkModePage(benchmark::State &state)
{
    pushAndPaint(state, [] { return new DarkModePage; });
}
BENCHMARK(BM_PushDarkModePage)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PushScreenOrientationPage(benchmark::State &state)
{
    pushAndPaint(state, [] { return new ScreenOrientationPage; });
}
BENCHMARK(BM_PushScreenOrientationPage)->Unit(benchmark::kMillisecond)->UseManualTime();

// The store's part alone: the three counts as the page reads them.
void BM_ThreeCountsOnTheStore(benchmark::State &state)
{
    window();
    for (auto _ : state) {
        const qint64 books = QCoro::waitFor(StatHelper::queryBookCount());
        const qint64 chapters = QCoro::waitFor(StatHelper::queryChapterCount());
        const qint64 words = QCoro::waitFor(StatHelper::queryWordCount());
        benchmark::DoNotOptimize(books + chapters + words);
    }
}
BENCHMARK(BM_ThreeCountsOnTheStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: one plain COUNT per table, no filter.
void BM_PlainCountPerTable(benchmark::State &state)
{
    window();
    for (auto _ : state) {
        const qint64 rows = QCoro::waitFor(AppDb::run([](DbConnection &db) {
            qint64 total = 0;
            for (const char *sql :
                 {"SELECT COUNT(*) FROM tb_book", "SELECT COUNT(*) FROM tb_article"}) {
                DbStatement count = db.prepare(sql);
                if (count.step())
                    total += count.int64(0);
            }
            return total;
        }));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_PlainCountPerTable)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
