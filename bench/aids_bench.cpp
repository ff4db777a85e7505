// The writing aids' targets. One typing-speed tick against a statistics table of 100,000 rows
// (25,000 days from four devices): the whole tick as the ticker runs it, its two store jobs
// alone, its UI side with the speed panel watching, and, as the baseline, a bare SELECT of
// today's row. The history of a 1,000,000-character
// chapter with 50 versions: the list shown, and one version opened in the restore dialog,
// against a plain QPlainTextEdit::setPlainText of the same text.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_history/history_helper.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "core/utils/time_utils.h"
#include "features/editor/modules/history/history_page.h"
#include "features/editor/modules/history/history_page_logic.h"
#include "features/editor/modules/history/history_recovery_dialog.h"
#include "features/editor/modules/speed/editor_speed_card_desktop.h"
#include "features/editor/modules/speed/speed_utils.h"

#include <QApplication>
#include <QCoroTask>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

const QString kDevice = QStringLiteral("device0");

int statRows()
{
    return BenchSupport::smoke() ? 2000 : 100000;
}

int chapterLength()
{
    return BenchSupport::smoke() ? 20000 : 1000000;
}

void fill(DbConnection &db, int rows, const QString &text)
{
    db.transaction([&] {
        const QDate today = QDateTime::fromMSecsSinceEpoch(TimeUtils::today()).date();
        const int devices = 4;
        for (int i = 0; i < rows; ++i) {
            const int d = i / devices;
            const int device = i % devices;
            const qint64 day = today.addDays(-d).startOfDay().toMSecsSinceEpoch();
            DbStatement row = db.prepare(
                "INSERT INTO tb_stat (id, sync, createTime, updateTime, date, wordsTxtTotal, "
                "wordsAllTotal, wordsTxtInput, wordsAllInput, deviceId, writeDuration, "
                "idleDuration) VALUES (?, 'add', 1, ?, ?, 1000, 1100, 300, 320, ?, 60000, 1000)");
            row.bindAll(QStringLiteral("s%1").arg(i), day + device, day,
                        device == 0 ? kDevice : QStringLiteral("device%1").arg(device));
            row.exec();
        }
        DbStatement chapter = db.prepare(
            "INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, bookId, "
            "volumeId, text, seq, wordsNumText, wordsNumAll) VALUES ('c1', 'add', 1, 1, 'c', "
            "'chapter', 'b1', '', ?, 1, 900000, 1000000)");
        chapter.bindAll(text);
        chapter.exec();
        for (int v = 0; v < 50; ++v) {
            DbStatement h = db.prepare("INSERT INTO tb_history (id, sync, createTime, updateTime, "
                                       "articleId, wordsNumText, wordsNumAll, text) VALUES (?, "
                                       "'add', ?, ?, 'c1', 900000, 1000000, ?)");
            const qint64 at = TimeUtils::now() - (50 - v) * 180000;
            h.bindAll(QStringLiteral("h%1").arg(v), at, at, text.left(text.size() - v));
            h.exec();
        }
    });
}

const QString &chapterText()
{
    static const QString text = BenchSupport::prose(chapterLength());
    return text;
}

void ensureStore()
{
    static const bool ready = [] {
        auto *dir = new QTemporaryDir;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(kDevice);
        QCoro::waitFor(AppDb::initAt(dir->filePath(QStringLiteral("qv_database.db"))));
        QCoro::waitFor(
            AppDb::run([n = statRows()](DbConnection &db) { fill(db, n, chapterText()); }));
        QCoro::waitFor(SpeedUtils::tryStartSpeedService());
        return true;
    }();
    (void)ready;
}

// This device's writing time of the day as stored.
qint64 writeDurationToday()
{
    const qint64 today = TimeUtils::today();
    const QList<Stat> rows = QCoro::waitFor(StatHelper::queryCurDeviceStat(today, today));
    qint64 sum = 0;
    for (const Stat &row : rows)
        sum += row.writeDuration;
    return sum;
}

// Every measured tick is one of a run that is writing, so each books its second: the run is
// restarted (the idle count back to 0, as a keystroke does) before each, outside the timing.
// Left running, the run would pause after 1,200 ticks and the rest would book nothing.
void BM_SpeedTick(benchmark::State &state)
{
    ensureStore();
    const qint64 before = writeDurationToday();
    for (auto _ : state) {
        state.PauseTiming();
        QCoro::waitFor(SpeedUtils::tryStartSpeedService());
        state.ResumeTiming();
        QCoro::waitFor(SpeedUtils::tick());
    }
    // 1 when every tick booked; a little more as the run's own ticker also ticks each second.
    state.counters["booked_per_tick"] =
        double(writeDurationToday() - before) / SpeedUtils::kTickMs / double(state.iterations());
}
BENCHMARK(BM_SpeedTick)->Unit(benchmark::kMillisecond);

// The tick's two jobs on the store thread, without the UI side.
void BM_SpeedTickStoreJobs(benchmark::State &state)
{
    ensureStore();
    const qint64 today = TimeUtils::today();
    for (auto _ : state) {
        QCoro::waitFor(AppDb::run([today](DbConnection &db) {
            db.transaction(
                [&] { StatHelper::recordToday(db, 0, 0, 1000, 0, kDevice, TimeUtils::now()); });
        }));
        auto rows = QCoro::waitFor(AppDb::run(
            [today](DbConnection &db) { return AppDb::statDao().queryList(db, today, today); }));
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_SpeedTickStoreJobs)->Unit(benchmark::kMillisecond);

// The UI thread's share of a tick, with the desktop speed panel open and watching: the figures
// summed from the rows and set, every label of the panel rewritten, and the panel repainted.
// Each iteration's rows differ, so every figure changes and every watcher hears.
void BM_SpeedTickUiWork(benchmark::State &state)
{
    ensureStore();
    EditorSpeedCardDesktop panel;
    panel.resize(240, 560);
    panel.show();
    QCoreApplication::processEvents();
    const qint64 today = TimeUtils::today();
    QList<Stat> rows = QCoro::waitFor(StatHelper::queryCurDeviceStat(today, today));
    if (rows.isEmpty())
        rows << Stat{};
    for (auto _ : state) {
        rows.first().wordsAllInput += 7;
        rows.first().writeDuration += SpeedUtils::kTickMs;
        rows.first().idleDuration += SpeedUtils::kTickMs;
        SpeedUtils::showFiguresOf(rows);
        panel.repaint();
    }
    benchmark::DoNotOptimize(SpeedUtils::curSpeed().get());
}
BENCHMARK(BM_SpeedTickUiWork)->Unit(benchmark::kMillisecond);

void BM_BaselineSelectTodayRow(benchmark::State &state)
{
    ensureStore();
    const qint64 today = TimeUtils::today();
    for (auto _ : state) {
        auto rows = QCoro::waitFor(AppDb::run([today](DbConnection &db) {
            DbStatement s = db.prepare("SELECT * FROM tb_stat WHERE date = ? AND deviceId = ?");
            s.bindAll(today, kDevice);
            int n = 0;
            while (s.step())
                ++n;
            return n;
        }));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_BaselineSelectTodayRow)->Unit(benchmark::kMillisecond);

void BM_HistoryListShown(benchmark::State &state)
{
    ensureStore();
    for (auto _ : state) {
        auto *page = new HistoryPage(QStringLiteral("c1"));
        page->resize(240, 700);
        QEventLoop loop;
        QObject::connect(page->logic()->histories.notifier(), &ObservableSignal::changed, &loop,
                         &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        page->show();
        page->repaint();
        benchmark::DoNotOptimize(page->items().size());
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryListShown)->Unit(benchmark::kMillisecond);

void BM_HistoryVersionOpened(benchmark::State &state)
{
    ensureStore();
    for (auto _ : state) {
        const QString text = *QCoro::waitFor(HistoryHelper::queryText(QStringLiteral("h10")));
        auto *dialog = new HistoryRecoveryDialog(QStringLiteral("版本11"), text, {});
        dialog->resize(430, 500);
        dialog->QWidget::show();
        dialog->repaint();
        state.PauseTiming();
        delete dialog;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryVersionOpened)->Unit(benchmark::kMillisecond);

void BM_BaselinePlainTextEditSetPlainText(benchmark::State &state)
{
    ensureStore();
    for (auto _ : state) {
        const QString text = *QCoro::waitFor(HistoryHelper::queryText(QStringLiteral("h10")));
        auto *edit = new QPlainTextEdit;
        edit->resize(430, 300);
        edit->setPlainText(text);
        edit->show();
        edit->repaint();
        state.PauseTiming();
        delete edit;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BaselinePlainTextEditSetPlainText)->Unit(benchmark::kMillisecond);

} // namespace
