#include "core/database/app_db.h"

#include "core/database/app_db_schema.h"
#include "core/database/page_check.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_group/group_dao.h"
#include "core/database/tb_history/history_dao.h"
#include "core/database/tb_recycle/recycle_dao.h"
#include "core/database/tb_stat/running_input_cache.h"
#include "core/database/tb_stat/running_input_writer.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/database/tb_volume/volume_dao.h"
#include "core/utils/catch_utils.h"
#include "core/utils/path_utils.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <sqlite3.h>

#if defined(__GLIBC__)
#include <malloc.h>
#if defined(Q_OS_LINUX)
#include <pthread.h>
#include <sched.h>
#endif
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Hands the UI thread the coroutines whose jobs have run; one wake-up resumes all of them in
// the order their jobs finished.
class Resumer final : public QObject
{
};

// Jobs and their continuations in flight. A job counts from the moment it is issued until its
// awaiting coroutine, resumed on the UI thread, has run up to its next suspension: so a barrier
// that waits for the count to reach zero also covers what a store operation does after its
// co_await (events, flags, the next job it issues).
// A chapter's save waits behind the window's work: woken by a save in the middle of a
// keystroke, the store thread took the processor the key was being handled on, often for a
// whole save of a long chapter, before the key reached the screen. As a batch thread it does
// not preempt on waking; it has the same share of the processor and runs at once on any idle
// one. Every other job is awaited by a screen: as a batch thread on a busy machine, the thread
// waited for a scheduler tick (4 ms) at each of them, so a catalog's re-read after a new chapter
// (two jobs) came 8 ms later. The thread is made one or the other before it is woken.
void setLane(std::thread &thread, AppDb::Lane lane)
{
#if defined(Q_OS_LINUX)
    sched_param param{};
    pthread_setschedparam(thread.native_handle(),
                          lane == AppDb::Lane::BehindTheWindow ? SCHED_BATCH : SCHED_OTHER, &param);
#else
    Q_UNUSED(thread);
    Q_UNUSED(lane);
#endif
}

// A job that read long texts (a chapter opened, a list of rows) leaves their pages in SQLite's
// cache and the buffers they were read through with the allocator, which keeps freed memory
// for the next long save (see tuneAllocatorForLongTexts): megabytes that a chapter merely opened
// holds for nothing. Both go back to the system once the store has stood idle for a while
// after such a job, so the jobs a screen issues right after its read do not wait for it and the
// buffers the screen itself used meanwhile go back too. Giving pages back costs processor time
// (about 10 ms for the 1,000,000-character chapter's 8 MB on the development machine, most of
// it the kernel dropping them), which is why it waits.
//
// Saves of a long text keep that working set warm while they keep coming (a save reads its
// stored text as UTF-8, not as a string, and does not count as a read): each one would fault
// its pages in afresh otherwise. Once no long save has come for a few seconds it goes back too,
// at the first moment the queue is empty, whatever small jobs came meanwhile (the typing speed
// writes its durations every second): typing in the 1,000,000-character chapter held about
// 30 MB more than the chapter merely opened, for as long as the chapter stayed open. The first
// save after that pause pays the pages again on the store thread, not on the window's.
constexpr qint64 kGiveBackAfterBytes = 1024 * 1024;
constexpr std::chrono::milliseconds kGiveBackAfterReadsIdleFor{500};
constexpr std::chrono::milliseconds kGiveBackAfterWritesFor{5000};
std::atomic<qint64> g_giveBackAfterWritesMs{kGiveBackAfterWritesFor.count()};

void giveBackMemory(DbConnection &db)
{
    if (db.isOpen())
        sqlite3_db_release_memory(db.handle());
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// When the store thread next gives memory back, if it should (see above).
class GiveBackSchedule
{
public:
    using Clock = std::chrono::steady_clock;

    void afterJob(Clock::time_point now, qint64 textBytesRead, qint64 textBytesWritten)
    {
        if (textBytesRead >= kGiveBackAfterBytes)
            m_afterRead = true;
        if (m_afterRead)
            m_at = now + kGiveBackAfterReadsIdleFor; // every job restarts a read's wait
        else if (textBytesWritten >= kGiveBackAfterBytes)
            m_at = now + std::chrono::milliseconds(g_giveBackAfterWritesMs.load());
    }
    const std::optional<Clock::time_point> &due() const { return m_at; }
    void given()
    {
        m_at.reset();
        m_afterRead = false;
    }

private:
    std::optional<Clock::time_point> m_at;
    bool m_afterRead = false;
};

class StoreThread
{
public:
    ~StoreThread() { stop(); }

    void post(std::function<void(DbConnection &)> job, std::coroutine_handle<> handle,
              AppDb::Lane lane)
    {
        std::unique_lock lock(m_lock);
        if (!m_resumer) {
            m_resumer = new Resumer;
            if (QCoreApplication::instance()) {
                m_resumer->moveToThread(QCoreApplication::instance()->thread());
                if (!m_postRoutine) {
                    m_postRoutine = true;
                    qAddPostRoutine(&AppDb::shutdown);
                }
            }
        }
        if (!m_thread.joinable()) {
            m_stopping = false;
            m_thread = std::thread([this] { loop(); });
            m_lane = AppDb::Lane::Prompt;
        }
        // The lane of the newest job decides how the thread competes: jobs queued before it
        // waited already, and a save queued behind a read runs as soon as the read is done.
        if (lane != m_lane) {
            m_lane = lane;
            setLane(m_thread, lane);
        }
        ++m_inFlight;
        m_queue.push_back({std::move(job), handle});
        // Woken after the lock is given back, the store thread does not start by waiting for it.
        lock.unlock();
        m_wake.notify_one();
    }

    int inFlight()
    {
        std::unique_lock lock(m_lock);
        return m_inFlight;
    }

    // UI thread: resumes every coroutine whose job has run. A continuation may issue new jobs;
    // they are counted before the finished one is taken off.
    void resumeFinished()
    {
        for (;;) {
            std::coroutine_handle<> handle;
            {
                std::unique_lock lock(m_lock);
                if (m_finished.empty())
                    break;
                handle = m_finished.front();
                m_finished.pop_front();
            }
            handle.resume();
            bool drained = false;
            {
                std::unique_lock lock(m_lock);
                drained = --m_inFlight == 0;
            }
            if (drained)
                Q_EMIT AppDb::notifier().drained();
        }
    }

    // UI thread: runs every issued job and its continuation, then closes the connection and
    // joins the thread. Nothing queued is dropped.
    void stop()
    {
        for (;;) {
            {
                std::unique_lock lock(m_lock);
                if (m_inFlight == 0 || !m_thread.joinable())
                    break;
                m_done.wait(lock, [this] { return !m_finished.empty(); });
            }
            resumeFinished();
        }
        {
            std::unique_lock lock(m_lock);
            if (!m_thread.joinable()) {
                delete m_resumer;
                m_resumer = nullptr;
                return;
            }
            m_stopping = true;
            m_wake.notify_one();
        }
        m_thread.join();
        delete m_resumer;
        m_resumer = nullptr;
    }

private:
    struct Item
    {
        std::function<void(DbConnection &)> job;
        std::coroutine_handle<> handle;
    };

    void loop()
    {
        GiveBackSchedule giveBack;
        for (;;) {
            Item item;
            {
                std::unique_lock lock(m_lock);
                const auto ready = [this] {
                    return m_stopping || !m_queue.empty();
                };
                if (giveBack.due() && !m_wake.wait_until(lock, *giveBack.due(), ready)) {
                    lock.unlock();
                    giveBack.given();
                    giveBackMemory(m_connection);
                    continue;
                }
                m_wake.wait(lock, ready);
                if (m_queue.empty())
                    break; // stopping, and every queued job has run
                item = std::move(m_queue.front());
                m_queue.pop_front();
            }
            item.job(m_connection);
            giveBack.afterJob(GiveBackSchedule::Clock::now(), m_connection.takeTextBytesRead(),
                              m_connection.takeTextBytesWritten());
            bool wake = false;
            {
                std::unique_lock lock(m_lock);
                wake = m_finished.empty();
                m_finished.push_back(item.handle);
                m_done.notify_all();
            }
            if (wake)
                QMetaObject::invokeMethod(
                    m_resumer, [this] { resumeFinished(); }, Qt::QueuedConnection);
        }
        // A file whose pages were found damaged is closed as it was: its journal is not
        // folded into it.
        if (m_connection.isOpen() && PageCheck::instance().state() == PageCheck::State::damaged)
            sqlite3_db_config(m_connection.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        m_connection.close();
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Item> m_queue;
    std::deque<std::coroutine_handle<>> m_finished;
    int m_inFlight = 0;
    bool m_stopping = false;
    bool m_postRoutine = false;
    std::thread m_thread;
    // How the thread was made to compete for a processor (a new thread is Prompt).
    AppDb::Lane m_lane = AppDb::Lane::Prompt;
    Resumer *m_resumer = nullptr;
    DbConnection m_connection;
};

StoreThread &storeThread()
{
    static StoreThread thread;
    return thread;
}

std::atomic<bool> g_open{false};

// The path of the open file; read and written on the UI thread only.
QString &openPath()
{
    static QString path;
    return path;
}

} // namespace

void AppDb::enqueue(std::function<void(DbConnection &)> job, std::coroutine_handle<> handle,
                    Lane lane)
{
    storeThread().post(std::move(job), handle, lane);
}

void AppDb::shutdown()
{
    // Exiting while the pages are being checked: the saves still queued go on.
    PageCheck::instance().stop();
    storeThread().stop();
    PageCheck::instance().stop();
    PageCheck::instance().removeCreatedSideFiles();
    // The last step of every exit, after the saves' continuations ran: the day's running
    // inputs must not be lost with the process.
    RunningInputWriter::flush();
    g_open = false;
}

AppDbNotifier &AppDb::notifier()
{
    static AppDbNotifier notifier;
    return notifier;
}

QCoro::Task<> AppDb::barrier()
{
    while (storeThread().inFlight() > 0)
        co_await qCoro(&notifier(), &AppDbNotifier::drained);
}

namespace {
QStringList sideFiles(const QString &path)
{
    return {path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

QStringList existing(const QStringList &paths)
{
    QStringList found;
    for (const QString &each : paths) {
        if (QFileInfo::exists(each))
            found.append(each);
    }
    return found;
}

// The failure as the writer reads it; the technical reason goes to the error log.
DbError writerError(const DbError &error, const QString &path)
{
    CatchUtils::postErrorLog(QStringLiteral("数据库无法打开：") + error.message() + u'\n' +
                             QDir::toNativeSeparators(path));
    const FileProblem problem = error.problem();
    const QString headline = error.headline().isEmpty()
                                 ? FileFailureText::headline(problem, AppDb::fileLabel())
                                 : error.headline();
    return DbError(FileFailureText::message(headline, problem, path), problem, headline,
                   error.code());
}
} // namespace

QCoro::Task<> AppDb::init()
{
    const QString dir = co_await PathUtils::getDatabasesDir();
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(fileName());
    // A file that is refused stays as it was: no journal files are left beside it.
    const QStringList existed = existing(sideFiles(path));
    std::optional<DbError> failure;
    try {
        co_await initAt(path);
    } catch (const DbError &error) {
        failure.emplace(error);
    }
    if (!failure)
        co_return;
    for (const QString &side : sideFiles(path)) {
        if (!existed.contains(side))
            QFile::remove(side);
    }
    throw writerError(*failure, path);
}

QCoro::Task<> AppDb::fileChecked()
{
    while (PageCheck::instance().state() == PageCheck::State::running)
        co_await qCoro(&notifier(), &AppDbNotifier::pagesChecked);
    if (PageCheck::instance().state() == PageCheck::State::damaged)
        throw writerError(AppDbSchema::damagedError(PageCheck::instance().verdict()), openPath());
}

namespace {
// Every save of a long chapter allocates a few buffers of several hundred kilobytes (the text
// in UTF-8, SQLite's row images). glibc serves such blocks with fresh mmap()s and trims freed
// memory straight back to the system, so each save paid for hundreds of page faults (a save
// of 100,000 characters took about five times as long). Keep such blocks in the heap.
void tuneAllocatorForLongTexts()
{
#if defined(__GLIBC__)
    static const bool tuned = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)tuned;
#endif
}
} // namespace

void AppDb::setGiveBackAfterWritesForTesting(std::chrono::milliseconds wait)
{
    g_giveBackAfterWritesMs = wait.count();
}

QCoro::Task<> AppDb::initAt(QString path)
{
    tuneAllocatorForLongTexts();
    // Made on the UI thread: the check's verdict is announced through it.
    notifier();
    const QStringList existed = existing(sideFiles(path));
    auto job = [path, existed](DbConnection &db) {
        if (AppDbSchema::open(db, path)) {
            QStringList created = existing(sideFiles(path));
            for (const QString &side : existed)
                created.removeAll(side);
            PageCheck::instance().start(path, created, [] {
                QMetaObject::invokeMethod(
                    &notifier(), [] { Q_EMIT notifier().pagesChecked(); }, Qt::QueuedConnection);
            });
        } else {
            PageCheck::instance().forget();
        }
        sqlite3_commit_hook(db.handle(), &PageCheck::commitHook, nullptr);
    };
    co_await run(std::move(job));
    openPath() = path;
    g_open = true;
}

bool AppDb::isOpen()
{
    return g_open;
}

QString AppDb::databasePath()
{
    return openPath();
}

QCoro::Task<> AppDb::clearAllTables()
{
    // Whatever follows the emptying (a sign-out clears the key-value store) finds them stored.
    RunningInputWriter::flush();
    co_await run([](DbConnection &db) {
        db.transaction([&] {
            groupDao().deleteAllRecords(db);
            bookDao().deleteAllRecords(db);
            volumeDao().deleteAllRecords(db);
            articleDao().deleteAllRecords(db);
            historyDao().deleteAllRecords(db);
            recycleDao().deleteAllRecords(db);
            statDao().deleteAllRecords(db);
        });
        RunningInputCache::clear();
    });
}

const GroupDao &AppDb::groupDao()
{
    static const GroupDao dao;
    return dao;
}

const BookDao &AppDb::bookDao()
{
    static const BookDao dao;
    return dao;
}

const VolumeDao &AppDb::volumeDao()
{
    static const VolumeDao dao;
    return dao;
}

const ArticleDao &AppDb::articleDao()
{
    static const ArticleDao dao;
    return dao;
}

const HistoryDao &AppDb::historyDao()
{
    static const HistoryDao dao;
    return dao;
}

const RecycleDao &AppDb::recycleDao()
{
    static const RecycleDao dao;
    return dao;
}

const StatDao &AppDb::statDao()
{
    static const StatDao dao;
    return dao;
}
