// Sync at library scale: applying 10,000 pulled chapter rows of 2,000 characters (as "add"
// into an empty library, and as "update" with changed text, each leaving its snapshot), and
// pushing 10,000 pending chapter rows among 20,000 to an HTTPS server on 127.0.0.1 (its own
// thread). Timed from the reply's last byte (its reading off the UI thread, then the apply
// job) and from the run's start to the request fully received by the server, with a 1 ms
// ticker on the UI thread for its longest pause. The same pulled rows also come through a
// whole run (SyncUtils::syncAll) from the server, so every step the run takes on the UI
// thread is counted, and once more into the book open on screen, so that what the screens do
// when they hear of it (the catalog, the shelf, the open chapter's document) is counted too.
// Covers and the network check are left out of the push: neither has work to do in a library
// without local covers.
// Baselines in the same run: the same rows through one prepared INSERT in one transaction, and
// one plain SELECT of the pending rows with one dump by the JSON library. Beside each
// measurement a thread that only ticks shows the pauses the machine gives any thread, and the
// two tickers alone, with nothing to do, show them at rest.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/http/api.h"
#include "core/http/http_envelope.h"
#include "core/http/network_utils.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/sync/sync_run_steps.h"
#include "core/sync/sync_utils.h"
#include "core/user/user_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/time_utils.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_view.h"
#include "features/book/catalog/group_list.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/editor_workspace.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/home/home_page_desktop.h"
#include "support/test_https_server.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/qv_window.h"

#include <QApplication>
#include <QCoroFuture>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>

namespace {

int rowCount()
{
    return BenchSupport::smoke() ? 50 : 10'000;
}

const QString kBookId = QStringLiteral("b0000000000000000000000000000001");

QString articleId(int i)
{
    return QStringLiteral("a%1").arg(i, 31, 10, QChar(u'0'));
}

void openLibrary()
{
    static QTemporaryDir *dir = [] {
        auto *created = new QTemporaryDir;
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("bench00000000000000000000000000a"));
        QCoro::waitFor(AppDb::initAt(created->filePath(QStringLiteral("qv_database.db"))));
        UserUtils::saveUserToLocal(User{.token = QStringLiteral("bench"), .id = 1});
        return created;
    }();
    Q_UNUSED(dir);
}

void clearArticles()
{
    auto job = [](DbConnection &db) {
        db.transaction([&] {
            db.prepare("DELETE FROM tb_article").exec();
            db.prepare("DELETE FROM tb_history").exec();
        });
    };
    QCoro::waitFor(AppDb::run(std::move(job)));
}

QList<Article> pulledRows(const QString &mark, const QString &text, qint64 updateTime)
{
    QList<Article> rows;
    rows.reserve(rowCount());
    for (int i = 0; i < rowCount(); ++i) {
        Article row;
        row.id = articleId(i);
        row.sync = mark;
        row.createTime = 1;
        row.updateTime = updateTime;
        row.name = QStringLiteral("第%1章").arg(i + 1);
        row.type = QStringLiteral("chapter");
        row.bookId = kBookId;
        row.text = text;
        row.seq = i;
        row.wordsNumText = text.size();
        row.wordsNumAll = text.size();
        rows.append(row);
    }
    return rows;
}

QByteArray replyBody(const QList<Article> &rows)
{
    SyncTableData data;
    data.articles = rows;
    ordered_json root = ordered_json::object();
    root["code"] = 0;
    root["msg"] = "ok";
    root["data"] = data.toJson();
    return QByteArray::fromStdString(root.dump());
}

// Waits for work on the pool while the UI thread's event loop keeps running.
template <typename T> T awaitFuture(QFuture<T> future)
{
    return QCoro::waitFor([](QFuture<T> f) -> QCoro::Task<T> {
        co_return co_await f;
    }(future));
}

// The longest pause between a thread's 1 ms ticks, when it ended (ms from the start), and the
// processor time the thread was charged with inside it; apart from that, the most processor
// time charged between any two ticks. A long pause with little processor time was the system
// keeping the thread waiting (a loaded machine), not work of ours on it. On a virtual machine
// whose host does not report stolen time, the time the host held the processor counts as the
// thread's own too: the idle thread below shows how much of that the machine adds.
class TickStats
{
public:
    void start()
    {
        m_since.start();
        m_sinceTick.start();
        m_cpuAtTick = BenchSupport::threadCpuMs();
    }
    // On the measured thread, at each tick.
    void tick()
    {
        const qint64 pause = m_sinceTick.restart();
        const double cpu = BenchSupport::threadCpuMs();
        const double charged = cpu - m_cpuAtTick;
        m_cpuAtTick = cpu;
        if (pause > m_longest) {
            m_longest = pause;
            m_longestEndedAt = m_since.elapsed();
            m_longestCpu = charged;
        }
        m_longestCharged = std::max(m_longestCharged, charged);
    }
    qint64 longestMs() const { return m_longest; }
    qint64 longestEndedAtMs() const { return m_longestEndedAt; }
    double longestCpuMs() const { return m_longestCpu; }
    double longestChargedMs() const { return m_longestCharged; }
    qint64 elapsedMs() const { return m_since.elapsed(); }

private:
    QElapsedTimer m_since;
    QElapsedTimer m_sinceTick;
    double m_cpuAtTick = 0;
    qint64 m_longest = 0;
    qint64 m_longestEndedAt = 0;
    double m_longestCpu = 0;
    double m_longestCharged = 0;
};

// A thread that only ticks, beside the UI thread and on the same processors: its longest
// pause is what the machine does to any thread of ours meanwhile, the baseline for the UI
// thread's. Its figures are read once it has stopped.
class IdleThreadMeter
{
public:
    IdleThreadMeter()
    {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_anchor,
            [this] {
                m_ticker = new QTimer;
                QObject::connect(m_ticker, &QTimer::timeout, [this] { m_stats.tick(); });
                m_stats.start();
                m_ticker->start(1);
            },
            Qt::BlockingQueuedConnection);
    }
    ~IdleThreadMeter() { stop(); }
    const TickStats &stop()
    {
        if (m_thread.isRunning()) {
            QMetaObject::invokeMethod(
                &m_anchor, [this] { delete m_ticker; }, Qt::BlockingQueuedConnection);
            m_thread.quit();
            m_thread.wait();
        }
        return m_stats;
    }

private:
    QThread m_thread;
    QObject m_anchor;
    QTimer *m_ticker = nullptr;
    TickStats m_stats;
};

// The UI thread's ticks while it lives.
class PauseMeter
{
public:
    PauseMeter()
    {
        m_stats.start();
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { m_stats.tick(); });
        m_ticker.start(1);
    }
    const TickStats &stats() const { return m_stats; }
    qint64 elapsedMs() const { return m_stats.elapsedMs(); }

private:
    QTimer m_ticker;
    TickStats m_stats;
};

// The worst of a benchmark's iterations: the longest pause with its processor time and the
// most processor time between two ticks, of the UI thread and of the idle thread beside it.
class WorstTicks
{
public:
    // Answers whether this iteration holds the longest UI pause so far.
    bool take(const TickStats &ui, const TickStats &idle)
    {
        m_chargedMs = std::max(m_chargedMs, ui.longestChargedMs());
        m_idleChargedMs = std::max(m_idleChargedMs, idle.longestChargedMs());
        if (idle.longestMs() >= m_idlePauseMs) {
            m_idlePauseMs = idle.longestMs();
            m_idlePauseCpuMs = idle.longestCpuMs();
        }
        if (ui.longestMs() < m_pauseMs)
            return false;
        m_pauseMs = ui.longestMs();
        m_pauseEndedAtMs = ui.longestEndedAtMs();
        m_pauseCpuMs = ui.longestCpuMs();
        return true;
    }
    void report(benchmark::State &state) const
    {
        state.counters["ui_longest_pause_ms"] = double(m_pauseMs);
        state.counters["pause_ended_at_ms"] = double(m_pauseEndedAtMs);
        state.counters["pause_cpu_ms"] = m_pauseCpuMs;
        state.counters["ui_most_cpu_per_tick_ms"] = m_chargedMs;
        state.counters["idle_longest_pause_ms"] = double(m_idlePauseMs);
        state.counters["idle_pause_cpu_ms"] = m_idlePauseCpuMs;
        state.counters["idle_most_cpu_per_tick_ms"] = m_idleChargedMs;
    }

private:
    qint64 m_pauseMs = 0;
    qint64 m_pauseEndedAtMs = 0;
    double m_pauseCpuMs = 0;
    double m_chargedMs = 0;
    qint64 m_idlePauseMs = 0;
    double m_idlePauseCpuMs = 0;
    double m_idleChargedMs = 0;
};

// The pulled rows as the run applies them: read off the UI thread, then one store job. Marks
// when the reading ended, on the meter's clock.
void applyReply(const QByteArray &body, const PauseMeter &meter, qint64 &readMs)
{
    // As in the run, the future holding the read reply is gone before the apply job starts,
    // so the job's rows are the last copy and are freed on the store thread.
    Result<SyncTableData> reply = awaitFuture(QtConcurrent::run([&body] {
        return readReply<SyncTableData>(body, &Api::readSyncTableData, HttpReplyTexts::post());
    }));
    if (!reply.isSuccess())
        throw std::runtime_error("unreadable reply");
    readMs = meter.elapsedMs();
    auto apply = [session = UserUtils::session(), rows = std::move(*reply.data)](DbConnection &db) {
        return SyncRunSteps::applyReply(db, session, SyncTableData(), rows, TimeUtils::now());
    };
    benchmark::DoNotOptimize(QCoro::waitFor(AppDb::run(std::move(apply))));
}

// The pulled chapters of the apply benchmarks: the reply's body, and the library each
// iteration starts from (empty for "add"; for "update" the same chapters, in step, with the
// older text).
class PulledChapters
{
public:
    explicit PulledChapters(bool update)
        : m_update(update)
        , m_stored(BenchSupport::prose(2'000))
    {
        const QString changed = QStringLiteral("改") + m_stored.left(1'999);
        m_body = replyBody(pulledRows(update ? QStringLiteral("update") : QStringLiteral("add"),
                                      update ? changed : m_stored, 2'000'000'000'000));
    }
    const QByteArray &body() const { return m_body; }
    void prepareLibrary() const
    {
        clearArticles();
        if (!m_update)
            return;
        auto fill = [old = pulledRows(QString(), m_stored, 1)](DbConnection &db) {
            db.transaction([&] {
                for (const Article &row : old)
                    AppDb::articleDao().insert(db, row);
            });
        };
        QCoro::waitFor(AppDb::run(std::move(fill)));
    }

private:
    bool m_update;
    QString m_stored;
    QByteArray m_body;
};

// Three runs on the wall clock, each long enough to stand on its own.
void threeTimedRuns(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

// Argument 0 pulls the rows as "add" into an empty library, 1 as "update" of stored rows.
void addThenUpdate(benchmark::internal::Benchmark *b)
{
    threeTimedRuns(b->Arg(0)->Arg(1));
}

// One iteration on a freshly prepared library (prepared outside the timing), with both tickers
// watching work(meter). True when it was the worst iteration so far.
template <typename Work>
bool worstOnPrepared(benchmark::State &state, const PulledChapters &chapters, WorstTicks &worst,
                     Work work)
{
    state.PauseTiming();
    chapters.prepareLibrary();
    state.ResumeTiming();
    IdleThreadMeter idle;
    PauseMeter meter;
    work(meter);
    return worst.take(meter.stats(), idle.stop());
}

void BM_SyncApplyPulledChapters(benchmark::State &state)
{
    openLibrary();
    const PulledChapters chapters(state.range(0) == 1);
    WorstTicks worst;
    qint64 readMs = 0;
    qint64 totalMs = 0;
    for (auto _ : state) {
        qint64 read = 0;
        qint64 total = 0;
        const bool worse = worstOnPrepared(state, chapters, worst, [&](const PauseMeter &meter) {
            applyReply(chapters.body(), meter, read);
            total = meter.elapsedMs();
        });
        if (worse) {
            readMs = read;
            totalMs = total;
        }
    }
    // Where the longest pause fell: before read_done_ms it overlapped the reading, after it
    // the apply job.
    worst.report(state);
    state.counters["read_done_ms"] = double(readMs);
    state.counters["done_ms"] = double(totalMs);
    state.counters["rows"] = rowCount();
}
BENCHMARK(BM_SyncApplyPulledChapters)->Apply(addThenUpdate);

void BM_BaselinePreparedInsertInOneTransaction(benchmark::State &state)
{
    openLibrary();
    const QList<Article> rows = pulledRows(QString(), BenchSupport::prose(2'000), 1);
    for (auto _ : state) {
        state.PauseTiming();
        clearArticles();
        state.ResumeTiming();
        auto job = [&rows](DbConnection &db) {
            db.transaction([&] {
                for (const Article &row : rows) {
                    DbStatement insert = db.prepare(
                        "INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, "
                        "brief, bookId, volumeId, text, seq, wordsNumText, wordsNumAll) VALUES "
                        "(?, '', 1, 1, ?, 'chapter', '', ?, '', ?, ?, ?, ?)");
                    insert.bindAll(row.id, row.name, row.bookId, row.text, row.seq,
                                   row.wordsNumText, row.wordsNumAll);
                    insert.exec();
                }
            });
        };
        QCoro::waitFor(AppDb::run(std::move(job)));
    }
}
BENCHMARK(BM_BaselinePreparedInsertInOneTransaction)->Apply(threeTimedRuns);

// The pauses' baseline: the same two meters for as long as an "update" apply takes, with
// nothing else to do. What they count here the machine did to the threads, not our work.
void BM_BaselineNothingToDo(benchmark::State &state)
{
    openLibrary();
    WorstTicks worst;
    for (auto _ : state) {
        IdleThreadMeter idle;
        PauseMeter meter;
        BenchSupport::runEventLoopFor(BenchSupport::smoke() ? 10 : 1'700);
        worst.take(meter.stats(), idle.stop());
    }
    worst.report(state);
}
BENCHMARK(BM_BaselineNothingToDo)->Apply(threeTimedRuns);

// 20,000 chapters, every second one pending: 10,000 rows to send and 20,000 marker entries.
void fillPendingLibrary()
{
    clearArticles();
    QList<Article> rows = pulledRows(QString(), BenchSupport::prose(2'000), 1);
    QList<Article> more = pulledRows(QString(), BenchSupport::prose(2'000), 1);
    for (int i = 0; i < more.size(); ++i)
        more[i].id = QStringLiteral("c%1").arg(i, 31, 10, QChar(u'0'));
    rows += more;
    for (int i = 0; i < rows.size(); i += 2)
        rows[i].sync = QStringLiteral("update");
    auto fill = [rows](DbConnection &db) {
        db.transaction([&] {
            for (const Article &row : rows)
                AppDb::articleDao().insert(db, row);
        });
    };
    QCoro::waitFor(AppDb::run(std::move(fill)));
}

// The test server on a thread of its own, so its reading and decrypting of the request is not
// counted as a pause of the UI thread.
class ServiceThread
{
public:
    // Answers a sync with body, or without it with a reply of no rows.
    explicit ServiceThread(QByteArray body = {})
    {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_anchor,
            [this, body = std::move(body)] {
                m_server = new TestHttpsServer;
                m_started = m_server->start();
                const TestHttpsServer::Reply reply =
                    body.isEmpty() ? TestHttpsServer::ok(SyncTableData().toJson())
                                   : TestHttpsServer::raw(body);
                m_server->on("sync/all/v3", [this, reply](const TestHttpsServer::Request &) {
                    m_receivedMs = m_run.elapsed();
                    return reply;
                });
            },
            Qt::BlockingQueuedConnection);
        if (m_started)
            m_server->useAsService();
    }
    ~ServiceThread()
    {
        QMetaObject::invokeMethod(
            &m_anchor, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool started() const { return m_started; }
    void startRun()
    {
        m_receivedMs = -1;
        m_run.start();
    }
    // When the server had the whole request, from startRun; -1 before.
    qint64 receivedMs() const { return m_receivedMs; }

private:
    QThread m_thread;
    QObject m_anchor;
    TestHttpsServer *m_server = nullptr;
    bool m_started = false;
    QElapsedTimer m_run;
    std::atomic<qint64> m_receivedMs{-1};
};

// The library of a whole run, with the network reported up.
void openConnectedLibrary()
{
    openLibrary();
    NetworkUtils::setConnectivityQuery([] { return QList<QString>{QStringLiteral("ethernet")}; });
}

// False, with the benchmark skipped, when the test server could not start.
bool serviceStarted(benchmark::State &state, const ServiceThread &service)
{
    if (!service.started())
        state.SkipWithError("no server");
    return service.started();
}

// The run's steps 5 to 8 as SyncUtils takes them: the pending rows and the sent copy read on
// the store thread, the body written off the UI thread and posted.
void BM_SyncPushToTheService(benchmark::State &state)
{
    openLibrary();
    fillPendingLibrary();
    ServiceThread service;
    if (!service.started()) {
        state.SkipWithError("no server");
        return;
    }
    WorstTicks worst;
    for (auto _ : state) {
        IdleThreadMeter idle;
        PauseMeter meter;
        service.startRun();
        auto read = [](DbConnection &db) {
            return SyncRunSteps::readOutgoing(db);
        };
        SyncRunSteps::Outgoing outgoing = QCoro::waitFor(AppDb::run(std::move(read)));
        SyncFrom &pending = outgoing.pending;
        if (pending.data.articles.size() != rowCount())
            state.SkipWithError("wrong pending count");
        const Result<SyncTableData> reply = QCoro::waitFor(Api::syncAll(std::move(outgoing.sent)));
        if (!reply.isSuccess() || service.receivedMs() < 0)
            state.SkipWithError("the push failed");
        state.SetIterationTime(double(service.receivedMs()) / 1000.0);
        // As in a run, the pushed rows and their marker entries go on to the apply job and are
        // freed on the store thread.
        auto apply = [pushed = std::move(pending)](DbConnection &) {
            Q_UNUSED(pushed);
        };
        QCoro::waitFor(AppDb::run(std::move(apply)));
        worst.take(meter.stats(), idle.stop());
    }
    worst.report(state);
}
BENCHMARK(BM_SyncPushToTheService)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The whole run as the window starts it (SyncUtils::syncAll), pulling the chapters of the
// apply benchmarks from the service on its own thread: every continuation of the run on the
// UI thread is counted, the reply's way from the network thread through the pool, the apply
// job, the end-of-run flags, toast and event, and the store jobs those start. Timed from the
// run's start to its last store job's continuation; the library has nothing to push, so the
// request is small.
void BM_SyncRunPullingChapters(benchmark::State &state)
{
    openConnectedLibrary();
    const PulledChapters chapters(state.range(0) == 1);
    ServiceThread service(chapters.body());
    if (!serviceStarted(state, service))
        return;
    WorstTicks worst;
    qint64 receivedMs = 0;
    for (auto _ : state) {
        bool success = false;
        const bool worse = worstOnPrepared(state, chapters, worst, [&](const PauseMeter &) {
            service.startRun();
            success = QCoro::waitFor(SyncUtils::syncAll(false)).success;
            QCoro::waitFor(AppDb::barrier());
        });
        if (!success)
            state.SkipWithError("the run failed");
        if (worse)
            receivedMs = service.receivedMs();
    }
    // Before request_received_ms the run read and sent its request; after it the reply came
    // and was applied.
    worst.report(state);
    state.counters["request_received_ms"] = double(receivedMs);
    state.counters["rows"] = rowCount();
}
BENCHMARK(BM_SyncRunPullingChapters)->Apply(addThenUpdate);

const QString kOpenChapterId = QStringLiteral("o0000000000000000000000000000001");

// The library of a run into the open book: the pulled chapters' starting point, the book they
// belong to and, for the "add" run, a chapter of its own to have open.
void prepareOpenBook(const PulledChapters &chapters, bool update)
{
    chapters.prepareLibrary();
    auto job = [update, text = BenchSupport::prose(2'000)](DbConnection &db) {
        DbStatement book = db.prepare(
            "INSERT OR IGNORE INTO tb_book (id, sync, createTime, updateTime, name, author, flag, "
            "cover, brief, seq, groupId) VALUES (?, '', 1, 1, '长书', '作者', '', '', '', 0, '')");
        book.bindAll(kBookId);
        book.exec();
        if (update)
            return;
        Article open;
        open.id = kOpenChapterId;
        open.sync = QString(QLatin1String(""));
        open.createTime = 1;
        open.updateTime = 1;
        open.name = QStringLiteral("序章");
        open.type = ArticleHelper::chapterType();
        open.bookId = kBookId;
        open.text = text;
        AppDb::articleDao().insert(db, open);
    };
    QCoro::waitFor(AppDb::run(std::move(job)));
}

// The screens that hear a finished run, as a writer has them: the shelf under the book's
// editor page (catalog, notes, bottom bar) with one chapter open in a tab. Made for one run on
// the library as it was prepared, and gone after it.
class OpenScreens
{
public:
    explicit OpenScreens(const QString &openChapterId)
    {
        DialogUtils::setTransitionsEnabled(false);
        m_window = std::make_unique<QvWindow>();
        m_window->resize(1050, 720);
        m_window->start([] { return new HomePageDesktop; });
        m_window->show();
        const std::optional<Book> book = QCoro::waitFor(BookHelper::queryById(kBookId));
        EditorPageDesktop::start(*book);
        BenchSupport::waitUntil(
            [this] { return (m_page = m_window->findChild<EditorPageDesktop *>()) != nullptr; },
            "the editor page never opened");
        const std::optional<Article> chapter =
            QCoro::waitFor(ArticleHelper::queryById(openChapterId));
        EditorWorkspace &workspace = m_page->bookLogic()->workspace();
        workspace.openTabPage(*chapter, false);
        BenchSupport::waitUntil(
            [&workspace, &openChapterId] {
                const TagLogic *tab = workspace.curTagLogic.get();
                return tab && tab->articleId() == openChapterId;
            },
            "the chapter's tab never opened");
        BenchSupport::runEventLoopFor(300);
    }
    ~OpenScreens()
    {
        QCoro::waitFor(ChapterDocumentService::instance().flush());
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    OpenScreens(const OpenScreens &) = delete;
    OpenScreens &operator=(const OpenScreens &) = delete;

    int catalogRows() const { return m_page->catalogView()->catalogList()->rowModel()->rowCount(); }

private:
    std::unique_ptr<QvWindow> m_window;
    EditorPageDesktop *m_page = nullptr;
};

// The whole run of BM_SyncRunPullingChapters into the book open on screen: everything the
// screens do when they hear of it (the catalog, notes and book row re-read, the shelf reloaded,
// the open chapter's document re-reading its row and, for "update", taking the arriving text
// as an edit, the repaints) falls inside the tickers, which run until the store is idle and
// half a second after. The screens are made before each run, outside the timing.
void BM_SyncRunIntoTheOpenBook(benchmark::State &state)
{
    WorstTicks worst;
    int rowsShown = 0;
    const bool update = state.range(0) == 1;
    openConnectedLibrary();
    const PulledChapters chapters(update);
    ServiceThread service(chapters.body());
    if (!serviceStarted(state, service))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        prepareOpenBook(chapters, update);
        auto screens = std::make_unique<OpenScreens>(update ? articleId(0) : kOpenChapterId);
        state.ResumeTiming();
        {
            IdleThreadMeter idle;
            PauseMeter meter;
            service.startRun();
            if (!QCoro::waitFor(SyncUtils::syncAll(false)).success)
                state.SkipWithError("the run failed");
            QCoro::waitFor(AppDb::barrier());
            BenchSupport::runEventLoopFor(BenchSupport::smoke() ? 10 : 500);
            worst.take(meter.stats(), idle.stop());
        }
        state.PauseTiming();
        rowsShown = screens->catalogRows();
        screens.reset();
        state.ResumeTiming();
    }
    worst.report(state);
    state.counters["catalog_rows"] = rowsShown;
    state.counters["rows"] = rowCount();
}
BENCHMARK(BM_SyncRunIntoTheOpenBook)->Apply(addThenUpdate);

void BM_BaselinePlainSelectAndDump(benchmark::State &state)
{
    openLibrary();
    fillPendingLibrary();
    for (auto _ : state) {
        auto read = [](DbConnection &db) {
            nlohmann::json rows = nlohmann::json::array();
            DbStatement select = db.prepare(
                "SELECT id, sync, createTime, updateTime, name, type, brief, bookId, volumeId, "
                "text, seq, wordsNumText, wordsNumAll FROM tb_article WHERE sync <> ''");
            while (select.step()) {
                nlohmann::json row;
                row["id"] = select.text(0).toStdString();
                row["sync"] = select.text(1).toStdString();
                row["createTime"] = select.int64(2);
                row["updateTime"] = select.int64(3);
                row["name"] = select.text(4).toStdString();
                row["type"] = select.text(5).toStdString();
                row["brief"] = select.text(6).toStdString();
                row["bookId"] = select.text(7).toStdString();
                row["volumeId"] = select.text(8).toStdString();
                row["text"] = select.text(9).toStdString();
                row["seq"] = select.int64(10);
                row["wordsNumText"] = select.int64(11);
                row["wordsNumAll"] = select.int64(12);
                rows.push_back(std::move(row));
            }
            return rows;
        };
        const nlohmann::json rows = QCoro::waitFor(AppDb::run(std::move(read)));
        benchmark::DoNotOptimize(rows.dump());
    }
}
BENCHMARK(BM_BaselinePlainSelectAndDump)->Apply(threeTimedRuns);

} // namespace
