#include "core/utils/file_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
class FileLockTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("app.lock")); }
};

// Another process that holds the kernel's lock on path (as another copy's FileLock does) and
// then waits to be killed; answers its id once it holds the lock (-1 when it could not). The
// child makes system calls only: nothing else is safe after a fork.
pid_t lockInChild(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT, 0600);
        const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
        (void)!::write(ready[1], &held, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = '0';
    const bool told = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    if (!told || held != '1') {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}
} // namespace

TEST_F(FileLockTest, OneHolderAtATimeAndTheFileGoesWithTheLock)
{
    FileLock first(path());
    FileLock second(path());
    EXPECT_EQ(first.tryLock(), FileLock::Result::locked);
    EXPECT_EQ(second.tryLock(), FileLock::Result::heldByAnother);
    EXPECT_EQ(second.tryLock(50), FileLock::Result::heldByAnother);
    EXPECT_FALSE(second.isLocked());
    // The file names its holder the way QLockFile does, and a QLockFile sees it as held.
    QLockFile other(path());
    qint64 pid = 0;
    QString host;
    QString application;
    ASSERT_TRUE(other.getLockInfo(&pid, &host, &application));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
    EXPECT_FALSE(other.tryLock(0));
    EXPECT_EQ(other.error(), QLockFile::LockFailedError);

    first.unlock();
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_EQ(second.tryLock(), FileLock::Result::locked);
    EXPECT_TRUE(QFileInfo::exists(path()));
}

TEST_F(FileLockTest, AKilledHoldersLockIsFreeAtOnceAndAStaleFileIsTakenOver)
{
    const pid_t child = lockInChild(path());
    ASSERT_GT(child, 0);
    FileLock lock(path());
    EXPECT_EQ(lock.tryLock(), FileLock::Result::heldByAnother);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The killed holder left its file behind; the kernel freed its lock with it.
    EXPECT_TRUE(QFileInfo::exists(path()));
    EXPECT_EQ(lock.tryLock(), FileLock::Result::locked);

    // A file a QLockFile left behind (killed before it could remove it) is no lock either.
    lock.unlock();
    {
        QFile stale(path());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("999999\nquorvel\nhost\n");
    }
    EXPECT_EQ(lock.tryLock(), FileLock::Result::locked);
}

TEST_F(FileLockTest, AWaitEndsWhenTheHolderLetsGo)
{
    const pid_t child = lockInChild(path());
    ASSERT_GT(child, 0);
    std::thread killer([child] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(child, SIGKILL);
    });
    FileLock lock(path());
    EXPECT_EQ(lock.tryLock(10'000), FileLock::Result::locked);
    killer.join();
    ::waitpid(child, nullptr, 0);
}

TEST_F(FileLockTest, AFolderThatCannotBeWrittenIsToldAsSuch)
{
    FileLock missing(dir.filePath(QStringLiteral("no/such/folder/app.lock")));
    EXPECT_EQ(missing.tryLock(), FileLock::Result::failed);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    ::chmod(QFile::encodeName(dir.path()).constData(), 0500);
    FileLock lock(path());
    EXPECT_EQ(lock.tryLock(), FileLock::Result::noPermission);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
}
