#pragma once

#include <QString>
#include <memory>

class QLockFile;

// An exclusive lock between processes, named by a file: held from tryLock() until unlock() or
// the end of the process, however it ends.
//
// On Unix the lock is the kernel's lock on the open file (flock), not the file's existence:
// the kernel drops it with the process, so a lock left by a killed process is free at once,
// and nothing is flushed to the disk (QLockFile syncs the file it writes, which costs a start
// up to tens of milliseconds on a busy disk). The file still names its holder in QLockFile's
// form (process id, application, host), and goes when the lock is released, so a copy that
// locks with QLockFile sees the lock as held while it is and takes it over after a crash.
// Elsewhere it is a QLockFile.
class FileLock final
{
public:
    enum class Result {
        locked,        // this process holds the lock now
        heldByAnother, // another process holds it
        noPermission,  // the file cannot be made or opened for writing
        failed,        // any other reason the file cannot be used
    };

    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Tries for up to timeoutMs (0: once).
    Result tryLock(int timeoutMs = 0);
    void unlock();
    bool isLocked() const;

    const QString &path() const { return m_path; }

private:
    Result tryOnce();

    QString m_path;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
};
