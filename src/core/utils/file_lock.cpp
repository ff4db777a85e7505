#include "core/utils/file_lock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

FileLock::FileLock(QString path)
    : m_path(std::move(path))
{}

FileLock::~FileLock()
{
    unlock();
}

FileLock::Result FileLock::tryLock(int timeoutMs)
{
    if (isLocked())
        return Result::locked;
    const QDeadlineTimer deadline(std::max(0, timeoutMs));
    int pauseMs = 5;
    for (;;) {
        const Result result = tryOnce();
        if (result != Result::heldByAnother || deadline.hasExpired())
            return result;
        QThread::msleep(static_cast<unsigned long>(
            std::min<qint64>(pauseMs, std::max<qint64>(1, deadline.remainingTime()))));
        pauseMs = std::min(pauseMs * 2, 100);
    }
}

#ifdef Q_OS_UNIX
namespace {
// QLockFile's own contents, so that a copy locking with it reads who holds the lock.
QByteArray holderText()
{
    const QString program = QCoreApplication::instance()
                                ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                : QString();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

bool writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n =
            ::pwrite(fd, data.constData() + done, static_cast<size_t>(data.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool sameFile(int fd, const QByteArray &path)
{
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
} // namespace

FileLock::Result FileLock::tryOnce()
{
    const QByteArray path = QFile::encodeName(m_path);
    // A holder that releases removes the file; one opened just before that is no lock for
    // anyone, so the lock is taken again on the file now at the path.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            const bool denied = errno == EACCES || errno == EPERM || errno == EROFS;
            return denied ? Result::noPermission : Result::failed;
        }
        int rc;
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Result::heldByAnother : Result::failed;
        }
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        // The holder's name is for whoever reads the file; a disk too full for it is told
        // now rather than by the first write that needs the room.
        const QByteArray text = holderText();
        if (::ftruncate(fd, 0) != 0 || !writeAll(fd, text)) {
            ::unlink(path.constData());
            ::close(fd);
            return Result::failed;
        }
        m_fd = fd;
        return Result::locked;
    }
    return Result::failed;
}

void FileLock::unlock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so nobody can lock the file that is about to go.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}

bool FileLock::isLocked() const
{
    return m_fd >= 0;
}
#else
FileLock::Result FileLock::tryOnce()
{
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(m_path);
        // A live holder is never stale however long it runs; a dead one always is.
        m_lock->setStaleLockTime(0);
    }
    if (m_lock->tryLock(0))
        return Result::locked;
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
        return Result::heldByAnother;
    case QLockFile::PermissionError:
        return Result::noPermission;
    default:
        return Result::failed;
    }
}

void FileLock::unlock()
{
    if (m_lock)
        m_lock->unlock();
}

bool FileLock::isLocked() const
{
    return m_lock && m_lock->isLocked();
}
#endif
