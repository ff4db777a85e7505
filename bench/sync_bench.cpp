// Sync at library scale: applying 10,000 pulled chapter rows of 2,000 characters (as "add"
// into an empty library, and as "update" with changed text, each leaving its snapshot), and
// pushing 10,000 pending chapter rows among 20,000 to an HTTPS server on 127.0.0.1 (its own
// thread). Timed from the reply's last byte (its reading off the UI thread, then the apply
// job) and from the run's start to the request fully received by the server, with a 1 ms
// ticker on the UI thread for its longest pause. Covers and the network check are left out of
// the push: neither has work to do in a library without local covers.
// Baselines in the same run: the same rows through one prepared INSERT in one transaction, and
// one plain SELECT of the pending rows with one dump by the JSON library.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_dao.h"
#include "core/http/api.h"
#include "core/http/http_envelope.h"
#include "core/setting/kv_store.h"
#include "core/sync/device_id_utils.h"
#include "core/sync/sync_run_steps.h"
#include "core/user/user_utils.h"
#include "core/utils/time_utils.h"
#include "support/test_https_server.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>
#include <benchmark/benchmark.h>

#include <atomic>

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
    return QCoro::waitFor([](QFuture<T> f) -> QCoro::Task<T> { co_return co_await f; }(future));
}

// Counts the UI thread's longest pause while it lives, when it ended (ms from the start), so
// it can be laid beside the marks of the steps, and how much of it the UI thread spent on the
// processor: a long pause with little processor time was the system keeping the thread
// waiting (a loaded machine), not work of ours on it.
class PauseMeter
{
public:
    PauseMeter()
    {
        m_since.start();
        m_sinceTick.start();
        m_cpuAtTick = BenchSupport::threadCpuMs();
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 pause = m_sinceTick.restart();
            const double cpu = BenchSupport::threadCpuMs();
            if (pause > m_longest) {
                m_longest = pause;
                m_longestEndedAt = m_since.elapsed();
                m_longestCpu = cpu - m_cpuAtTick;
            }
            m_cpuAtTick = cpu;
        });
        m_ticker.start(1);
    }
    qint64 longestMs() const { return m_longest; }
    qint64 longestEndedAtMs() const { return m_longestEndedAt; }
    double longestCpuMs() const { return m_longestCpu; }
    qint64 elapsedMs() const { return m_since.elapsed(); }

private:
    QElapsedTimer m_since;
    QElapsedTimer m_sinceTick;
    QTimer m_ticker;
    qint64 m_longest = 0;
    qint64 m_longestEndedAt = 0;
    double m_cpuAtTick = 0;
    double m_longestCpu = 0;
};

// The pulled rows as the run applies them: read off the UI thread, then one store job. Marks
// when the reading ended, on the meter's clock.
void applyReply(const QByteArray &body, const PauseMeter &meter, qint64 &readMs)
{
    // As in the run, the future holding the read reply is gone before the apply job starts,
    // so the job's rows are the last copy and are freed on the store thread.
    Result<SyncTableData> reply = awaitFuture(QtConcurrent::run(
        [&body] { return readReply<SyncTableData>(body, &Api::readSyncTableData, HttpReplyTexts::post()); }));
    if (!reply.isSuccess())
        throw std::runtime_error("unreadable reply");
    readMs = meter.elapsedMs();
    auto apply = [session = UserUtils::session(), rows = std::move(*reply.data)](DbConnection &db) {
        return SyncRunSteps::applyReply(db, session, SyncTableData(), rows, TimeUtils::now());
    };
    benchmark::DoNotOptimize(QCoro::waitFor(AppDb::run(std::move(apply))));
}

void BM_SyncApplyPulledChapters(benchmark::State &state)
{
    openLibrary();
    const bool update = state.range(0) == 1;
    const QString stored = BenchSupport::prose(2'000);
    const QString changed = QStringLiteral("改") + stored.left(1'999);
    const QByteArray body = replyBody(pulledRows(update ? QStringLiteral("update")
                                                        : QStringLiteral("add"),
                                                 update ? changed : stored, 2'000'000'000'000));
    qint64 longest = 0;
    qint64 longestEndedAt = 0;
    double longestCpu = 0;
    qint64 readMs = 0;
    qint64 totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearArticles();
        if (update) {
            // The same chapters already here, in step, with the older text.
            const QList<Article> old = pulledRows(QString(), stored, 1);
            auto fill = [old](DbConnection &db) {
                db.transaction([&] {
                    for (const Article &row : old)
                        AppDb::articleDao().insert(db, row);
                });
            };
            QCoro::waitFor(AppDb::run(std::move(fill)));
        }
        state.ResumeTiming();
        PauseMeter meter;
        qint64 read = 0;
        applyReply(body, meter, read);
        if (meter.longestMs() >= longest) {
            longest = meter.longestMs();
            longestEndedAt = meter.longestEndedAtMs();
            longestCpu = meter.longestCpuMs();
            readMs = read;
            totalMs = meter.elapsedMs();
        }
    }
    // Where the longest pause fell: before read_done_ms it overlapped the reading, after it
    // the apply job.
    state.counters["ui_longest_pause_ms"] = double(longest);
    state.counters["pause_ended_at_ms"] = double(longestEndedAt);
    state.counters["pause_cpu_ms"] = longestCpu;
    state.counters["read_done_ms"] = double(readMs);
    state.counters["done_ms"] = double(totalMs);
    state.counters["rows"] = rowCount();
}
BENCHMARK(BM_SyncApplyPulledChapters)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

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
BENCHMARK(BM_BaselinePreparedInsertInOneTransaction)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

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
    ServiceThread()
    {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_anchor,
            [this] {
                m_server = new TestHttpsServer;
                m_started = m_server->start();
                const ordered_json empty = SyncTableData().toJson();
                m_server->on("sync/all/v3", [this, empty](const TestHttpsServer::Request &) {
                    m_receivedMs = m_run.elapsed();
                    return TestHttpsServer::ok(empty);
                });
            },
            Qt::BlockingQueuedConnection);
        if (m_started)
            m_server->useAsService();
    }
    ~ServiceThread()
    {
        QMetaObject::invokeMethod(&m_anchor, [this] { delete m_server; },
                                  Qt::BlockingQueuedConnection);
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
    qint64 longest = 0;
    double longestCpu = 0;
    for (auto _ : state) {
        PauseMeter meter;
        service.startRun();
        auto read = [](DbConnection &db) { return SyncRunSteps::readOutgoing(db); };
        SyncRunSteps::Outgoing outgoing = QCoro::waitFor(AppDb::run(std::move(read)));
        SyncFrom &pending = outgoing.pending;
        if (pending.data.articles.size() != rowCount())
            state.SkipWithError("wrong pending count");
        const Result<SyncTableData> reply =
            QCoro::waitFor(Api::syncAll(std::move(outgoing.sent)));
        if (!reply.isSuccess() || service.receivedMs() < 0)
            state.SkipWithError("the push failed");
        state.SetIterationTime(double(service.receivedMs()) / 1000.0);
        // As in a run, the pushed rows go on to the apply job and are freed on the store thread.
        auto apply = [pushed = std::move(pending.data)](DbConnection &) { Q_UNUSED(pushed); };
        QCoro::waitFor(AppDb::run(std::move(apply)));
        if (meter.longestMs() >= longest) {
            longest = meter.longestMs();
            longestCpu = meter.longestCpuMs();
        }
    }
    state.counters["ui_longest_pause_ms"] = double(longest);
    state.counters["pause_cpu_ms"] = longestCpu;
}
BENCHMARK(BM_SyncPushToTheService)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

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
BENCHMARK(BM_BaselinePlainSelectAndDump)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
