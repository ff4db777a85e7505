#include "core/database/app_db.h"

#include "core/database/app_db_schema.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_group/group_dao.h"
#include "core/database/tb_history/history_dao.h"
#include "core/database/tb_recycle/recycle_dao.h"
#include "core/database/tb_stat/running_input_cache.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/database/tb_volume/volume_dao.h"
#include "core/utils/path_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// Resumes awaiting coroutines on the UI thread, in the order their jobs finished.
class Resumer final : public QObject
{
};

class StoreThread
{
public:
    ~StoreThread() { stop(); }

    void post(std::function<void(DbConnection &)> job, std::coroutine_handle<> handle)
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
        }
        m_queue.push_back({std::move(job), handle});
        m_wake.notify_one();
    }

    void stop()
    {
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
        // Resumptions still queued for the UI thread are dropped with the object: the
        // application is going away and nobody waits for them any more.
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
        for (;;) {
            Item item;
            {
                std::unique_lock lock(m_lock);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                if (m_queue.empty())
                    break; // stopping, and every queued job has run
                item = std::move(m_queue.front());
                m_queue.pop_front();
            }
            item.job(m_connection);
            const std::coroutine_handle<> handle = item.handle;
            QMetaObject::invokeMethod(
                m_resumer, [handle] { handle.resume(); }, Qt::QueuedConnection);
        }
        m_connection.close();
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Item> m_queue;
    bool m_stopping = false;
    bool m_postRoutine = false;
    std::thread m_thread;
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

void AppDb::enqueue(std::function<void(DbConnection &)> job, std::coroutine_handle<> handle)
{
    storeThread().post(std::move(job), handle);
}

void AppDb::shutdown()
{
    storeThread().stop();
    g_open = false;
}

QCoro::Task<> AppDb::init()
{
    const QString dir = co_await PathUtils::getDatabasesDir();
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(fileName());
    co_await initAt(path);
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

QCoro::Task<> AppDb::initAt(QString path)
{
    tuneAllocatorForLongTexts();
    auto job = [path](DbConnection &db) {
        AppDbSchema::open(db, path);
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
