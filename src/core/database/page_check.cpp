#include "core/database/page_check.h"

#include "core/database/app_db_schema.h"
#include "core/database/base/db_connection.h"

#include <QFile>
#include <sqlite3.h>
#include <utility>

PageCheck &PageCheck::instance()
{
    static PageCheck check;
    return check;
}

PageCheck::~PageCheck()
{
    stop();
}

void PageCheck::start(const QString &path, const QStringList &createdSideFiles,
                      std::function<void()> onDone)
{
    std::unique_lock lock(m_lock);
    if (m_path == path && (m_state == State::sound || m_state == State::running))
        return;
    lock.unlock();
    stop();
    lock.lock();
    m_path = path;
    m_verdict.clear();
    m_createdSideFiles = createdSideFiles;
    m_state = State::running;
    m_thread = std::thread([this, path, onDone = std::move(onDone)] { run(path, onDone); });
}

void PageCheck::run(QString path, std::function<void()> onDone)
{
    QString verdict;
    bool interrupted = false;
    try {
        DbConnection db;
        db.open(path, DbConnection::Mode::readOnly);
        {
            std::lock_guard lock(m_lock);
            m_checking = db.handle();
        }
        try {
            verdict = AppDbSchema::quickCheck(db);
        } catch (const DbError &error) {
            if ((error.code() & 0xff) == SQLITE_INTERRUPT)
                interrupted = true;
            else if (error.problem() == FileProblem::damaged)
                verdict = error.message();
            // Any other failure of the check itself says nothing about the pages.
        }
        std::lock_guard lock(m_lock);
        m_checking = nullptr;
    } catch (const DbError &error) {
        if (error.problem() == FileProblem::damaged)
            verdict = error.message();
    }
    {
        std::lock_guard lock(m_lock);
        m_verdict = verdict;
        // An interrupted check found nothing: the commits waiting for it go on.
        m_state = interrupted ? State::none : verdict.isEmpty() ? State::sound : State::damaged;
    }
    m_decided.notify_all();
    if (onDone && !interrupted)
        onDone();
}

int PageCheck::commitHook(void *)
{
    return instance().admitCommit() ? 0 : 1;
}

bool PageCheck::admitCommit()
{
    std::unique_lock lock(m_lock);
    m_decided.wait(lock, [this] { return m_state != State::running; });
    return m_state != State::damaged;
}

void PageCheck::forget()
{
    stop();
    std::lock_guard lock(m_lock);
    m_state = State::none;
    m_path.clear();
    m_verdict.clear();
    m_createdSideFiles.clear();
}

PageCheck::State PageCheck::state()
{
    std::lock_guard lock(m_lock);
    return m_state;
}

QString PageCheck::verdict()
{
    std::lock_guard lock(m_lock);
    return m_verdict;
}

void PageCheck::stop()
{
    {
        std::lock_guard lock(m_lock);
        if (m_checking)
            sqlite3_interrupt(m_checking);
    }
    if (m_thread.joinable())
        m_thread.join();
}

void PageCheck::removeCreatedSideFiles()
{
    QStringList created;
    {
        std::lock_guard lock(m_lock);
        if (m_state != State::damaged)
            return;
        created = std::exchange(m_createdSideFiles, {});
    }
    for (const QString &side : created)
        QFile::remove(side);
}
