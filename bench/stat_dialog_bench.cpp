// The word-statistics dialog on a library of 500 books (20 chapters each) with 100 days of
// statistics rows from 3 devices: opening it (the first opening of the run apart), changing
// the period, and a drag over the 100-day line chart that moves its tooltip, each up to the
// charts painted. Baseline in the same run: a repaint of the open dialog with nothing changed.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "core/utils/time_utils.h"
#include "features/find/stat/stat_page.h"
#include "features/find/stat/stat_page_logic.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_chart/qv_line_chart.h"

#include <QApplication>
#include <QCoroTask>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

int books()
{
    return BenchSupport::smoke() ? 20 : 500;
}

void fillLibrary(DbConnection &db, int bookCount)
{
    db.transaction([&] {
        for (int b = 0; b < bookCount; ++b) {
            const QString bookId = QStringLiteral("book%1").arg(b);
            DbStatement book = db.prepare("INSERT INTO tb_book (id, sync, createTime, updateTime, "
                                          "name, seq, groupId) VALUES (?, 'add', 1, 1, ?, ?, '')");
            book.bindAll(bookId, QStringLiteral("第%1本书").arg(b), qint64(b));
            book.exec();
            for (int c = 0; c < 20; ++c) {
                DbStatement chapter = db.prepare(
                    "INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, "
                    "bookId, volumeId, text, seq, wordsNumText, wordsNumAll) VALUES (?, 'add', "
                    "1, 1, 'c', 'chapter', ?, '', '', ?, ?, ?)");
                chapter.bindAll(QStringLiteral("c%1_%2").arg(b).arg(c), bookId, qint64(c),
                                qint64(1000 + b * 7 + c), qint64(1100 + b * 7 + c));
                chapter.exec();
            }
        }
        const QDate today = QDateTime::fromMSecsSinceEpoch(TimeUtils::today()).date();
        for (int d = 0; d < 100; ++d) {
            const qint64 day = today.addDays(-d).startOfDay().toMSecsSinceEpoch();
            for (int device = 0; device < 3; ++device) {
                DbStatement row = db.prepare(
                    "INSERT INTO tb_stat (id, sync, createTime, updateTime, date, wordsTxtTotal, "
                    "wordsAllTotal, wordsTxtInput, wordsAllInput, deviceId) VALUES (?, 'add', 1, "
                    "?, ?, ?, ?, ?, ?, ?)");
                const qint64 total = 500000 - d * 900 + device;
                row.bindAll(QStringLiteral("s%1_%2").arg(d).arg(device), day + device, day, total,
                            total + 50, qint64(300 + d), qint64(320 + d),
                            QStringLiteral("device%1").arg(device));
                row.exec();
            }
        }
    });
}

// A window on a library, built once for the run.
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
        created->resize(1100, 760);
        created->start([] { return new QWidget; });
        created->show();
        QApplication::processEvents();
        return created;
    }();
    return *shown;
}

void waitForFigures(StatPageLogic *logic)
{
    QEventLoop loop;
    QObject::connect(logic->statBean.notifier(), &ObservableSignal::changed, &loop,
                     &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

// All three charts painted, the pie below the fold included.
void paintCharts(StatPage *page)
{
    page->repaint();
    auto *scroll = page->findChild<QScrollArea *>();
    const QPixmap all = scroll->widget()->grab();
    benchmark::DoNotOptimize(all.cacheKey());
}

void closeDialog()
{
    Navigator *navigator = window().navigator();
    navigator->remove(navigator->currentRoute());
    QApplication::processEvents();
}

// One opening, in seconds; adds its parts (up to the figures shown, then the painting) to
// the run's sums in milliseconds.
double openOnce(double &figuresMs, double &paintMs)
{
    QElapsedTimer timer;
    timer.start();
    StatPage *page = StatPage::start();
    waitForFigures(page->logic());
    const qint64 figures = timer.nsecsElapsed();
    paintCharts(page);
    const qint64 total = timer.nsecsElapsed();
    figuresMs += static_cast<double>(figures) / 1e6;
    paintMs += static_cast<double>(total - figures) / 1e6;
    return static_cast<double>(total) / 1e9;
}

void openRepeatedly(benchmark::State &state)
{
    window();
    double figuresMs = 0;
    double paintMs = 0;
    for (auto _ : state) {
        state.SetIterationTime(openOnce(figuresMs, paintMs));
        state.PauseTiming();
        closeDialog();
        state.ResumeTiming();
    }
    state.counters["figures_ms"] =
        benchmark::Counter(figuresMs, benchmark::Counter::kAvgIterations);
    state.counters["paint_ms"] = benchmark::Counter(paintMs, benchmark::Counter::kAvgIterations);
}

void BM_OpenStatDialogFirst(benchmark::State &state)
{
    openRepeatedly(state);
}
BENCHMARK(BM_OpenStatDialogFirst)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_OpenStatDialog(benchmark::State &state)
{
    openRepeatedly(state);
}
BENCHMARK(BM_OpenStatDialog)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ChangePeriod(benchmark::State &state)
{
    window();
    StatPage *page = StatPage::start();
    waitForFigures(page->logic());
    const Days order[] = {Days::day30, Days::day100, Days::day7};
    int next = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        page->logic()->selectDays(order[next++ % 3]);
        waitForFigures(page->logic());
        paintCharts(page);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    closeDialog();
}
BENCHMARK(BM_ChangePeriod)->Unit(benchmark::kMillisecond)->UseManualTime();

// The store's part alone: the figures of 100 days.
void BM_QueryWordStat100Days(benchmark::State &state)
{
    window();
    for (auto _ : state) {
        const StatBean bean = QCoro::waitFor(StatHelper::queryWordStat(Days::day100));
        benchmark::DoNotOptimize(bean.bookSpots.size());
    }
}
BENCHMARK(BM_QueryWordStat100Days)->Unit(benchmark::kMillisecond)->UseRealTime();

double percentile95(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
}

StatPage *openHundredDays()
{
    window();
    StatPage *page = StatPage::start();
    waitForFigures(page->logic());
    page->logic()->selectDays(Days::day100);
    waitForFigures(page->logic());
    QApplication::processEvents();
    return page;
}

void BM_LineChartTooltipDrag(benchmark::State &state)
{
    StatPage *page = openHundredDays();
    QvLineChart *line = page->lineChart();
    QWidget *surface = line->viewport();
    auto send = [surface](QEvent::Type type, QPointF at, Qt::MouseButton button) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), button, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    };
    send(QEvent::MouseButtonPress, line->spotPosition(10), Qt::LeftButton);
    QApplication::processEvents();
    std::vector<double> samples;
    int index = 10;
    for (auto _ : state) {
        index = index >= 90 ? 10 : index + 1;
        QElapsedTimer timer;
        timer.start();
        send(QEvent::MouseMove, line->spotPosition(index), Qt::NoButton);
        // The repaint the move asked for.
        QApplication::processEvents();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1000);
    }
    if (line->showingTooltips.get() != QList<QList<int>>{{index}})
        state.SkipWithError("the tooltip did not follow the pointer");
    send(QEvent::MouseButtonRelease, line->spotPosition(index), Qt::LeftButton);
    state.counters["p95_ms"] = percentile95(samples);
    closeDialog();
}
BENCHMARK(BM_LineChartTooltipDrag)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_BaselineRepaintUnchangedDialog(benchmark::State &state)
{
    StatPage *page = openHundredDays();
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        page->repaint();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1000);
    }
    state.counters["p95_ms"] = percentile95(samples);
    closeDialog();
}
BENCHMARK(BM_BaselineRepaintUnchangedDialog)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
