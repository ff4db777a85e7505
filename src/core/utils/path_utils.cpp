#include "core/utils/path_utils.h"

#include "core/utils/file_failure.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <optional>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
QString g_supportPath;
// The temporary folder in use; it moves to the fallback at most once a run. Guarded: the
// worker pool makes folders in it too.
QMutex g_tempLock;
QString g_tempPath;

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Creates path's missing parents as usual and path itself owner-only.
bool makeOwnerOnlyFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    const QFileInfo info(path);
    return QDir().mkpath(info.absolutePath()) && QDir().mkdir(path, kOwnerOnly);
}

// The folder inside the application-support folder that stands in for the system's one. The
// support folder is ours and closed (init made it so): no other user can reach into it. ""
// when the platform gives no support folder (never "/tmp" itself).
QString fallbackTemporaryPath()
{
    const QString support = PathUtils::applicationSupportPath();
    return support.isEmpty() ? QString() : support + QStringLiteral("/tmp");
}

#ifdef Q_OS_UNIX
// A folder others cannot empty of our entries: owned by root or by us, and either closed to
// writes by others or sticky (others may then remove only what they own).
bool holdsOurEntriesSafely(const struct stat &st)
{
    return S_ISDIR(st.st_mode) && (st.st_uid == 0 || st.st_uid == ::geteuid()) &&
           ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0);
}

// Every folder from path up to the root holds its entries safely, so the folder we make in
// path cannot be swapped for another one between our checks and our writes.
bool isSafeAncestry(const QString &path)
{
    QString folder = QFileInfo(path).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    for (;;) {
        struct stat st = {};
        if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !holdsOurEntriesSafely(st))
            return false;
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return true;
        folder = parent;
    }
}

// What stands at path can be ours: nothing yet, or a real folder of this user's own.
bool isFreeOrOurs(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// Makes path owner-only when missing, or takes what stands there only when it is a real folder
// of our own (lstat: a link is refused, never followed), closing it to others when it is open.
bool ensurePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st = {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 07777) == 0700 || ::chmod(native.constData(), 0700) == 0;
}
#endif

QString resolveTemporaryPath()
{
    const QString system = QDir::tempPath();
    // Qt answers "" for a TMPDIR that does not exist: our name alone would be a folder at the
    // root of the file system.
    if (system.isEmpty() || !QDir::isAbsolutePath(system))
        return fallbackTemporaryPath();
    QString name = QLatin1String(PathUtils::tempFolderName);
#ifdef Q_OS_UNIX
    // The system temporary folder is shared by every user: a name of our own per user.
    name += u'-' + QString::number(::getuid());
    const QString path = system + u'/' + name;
    if (!isSafeAncestry(system) || !isFreeOrOurs(path))
        return fallbackTemporaryPath();
    return path;
#else
    return system + u'/' + name;
#endif
}

// The names of sub, or nullopt when one would climb out (a caller's mistake).
std::optional<QStringList> subFolderNames(const QString &sub)
{
    const QStringList names = sub.split(u'/', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            return std::nullopt;
    }
    return names;
}

// Makes root and the folders of sub inside it, each private; the path of the last, or "".
QString makePrivateTree(const QString &root, const QStringList &names)
{
    if (root.isEmpty())
        return {};
    QString path = root;
#ifdef Q_OS_UNIX
    if (!ensurePrivateFolder(path))
        return {};
    for (const QString &name : names) {
        path += u'/' + name;
        if (!ensurePrivateFolder(path))
            return {};
    }
#else
    for (const QString &name : names)
        path += u'/' + name;
    if (!makeOwnerOnlyFolder(path))
        return {};
#endif
    return path;
}

const QString kSupportLabel = QStringLiteral("数据文件夹");
} // namespace

QCoro::Task<> PathUtils::init()
{
    const QString support = resolveApplicationSupportPath();
    if (support.isEmpty())
        throw std::runtime_error("the system names no application-support folder");
    const QFileInfo info(support);
    if (info.exists() && !info.isDir()) {
        throw FileFailure(FileProblem::foreign, kSupportLabel, support,
                          QStringLiteral("the data folder \"%1\" is a file").arg(support),
                          QStringLiteral("数据文件夹的位置上是一个文件，不是文件夹。"));
    }
    if (!info.isDir()) {
        // Why the folder could not be made: the first of its parents that exists tells.
        QString parent = info.absolutePath();
        while (!QFileInfo(parent).isDir() && QFileInfo(parent).absolutePath() != parent)
            parent = QFileInfo(parent).absolutePath();
        const FileProblem why = FileFailureText::probeFolder(parent);
        throw FileFailure(why, kSupportLabel, support,
                          QStringLiteral("cannot create the data folder \"%1\"").arg(support),
                          why == FileProblem::unknown ? QStringLiteral("无法创建数据文件夹。")
                                                      : QString());
    }
    if (!info.isWritable()) {
        throw FileFailure(FileProblem::noPermission, kSupportLabel, support,
                          QStringLiteral("the data folder \"%1\" is read-only").arg(support));
    }
    g_supportPath = support;
    const QString temp = resolveTemporaryPath();
    QMutexLocker lock(&g_tempLock);
    g_tempPath = temp;
    co_return;
}

QString PathUtils::createTemporaryFolder(const QString &sub)
{
    const std::optional<QStringList> names = subFolderNames(sub);
    if (!names)
        return {};
    QMutexLocker lock(&g_tempLock);
    if (g_tempPath.isEmpty())
        g_tempPath = resolveTemporaryPath();
    const QString fallback = fallbackTemporaryPath();
    if (g_tempPath != fallback) {
#ifdef Q_OS_UNIX
        const bool safe = isSafeAncestry(QFileInfo(g_tempPath).absolutePath());
#else
        const bool safe = true;
#endif
        if (safe) {
            const QString made = makePrivateTree(g_tempPath, *names);
            if (!made.isEmpty())
                return made;
        }
        // Our name in the system folder is taken, or that folder can no longer be trusted.
        g_tempPath = fallback;
    }
    return makePrivateTree(fallback, *names);
}

QString PathUtils::createFreshTemporaryFolder(const QString &parent, const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name == QLatin1String("..") ||
        name == QLatin1String("."))
        return {};
    const QString folder = createTemporaryFolder(parent);
    if (folder.isEmpty())
        return {};
    for (int n = 0; n < 1000; ++n) {
        const QString path = folder + u'/' + (n == 0 ? name : name + u'_' + QString::number(n));
#ifdef Q_OS_UNIX
        // mkdir either makes a new folder or fails: what it answers is ours alone.
        if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
            return ensurePrivateFolder(path) ? path : QString();
        if (errno != EEXIST)
            return {};
#else
        if (QDir().mkdir(path, kOwnerOnly))
            return path;
        if (!QFileInfo::exists(path))
            return {};
#endif
    }
    return {};
}

QString PathUtils::applicationSupportPath()
{
    if (g_supportPath.isEmpty())
        g_supportPath = resolveApplicationSupportPath();
    return g_supportPath;
}

QString PathUtils::temporaryPath()
{
    QMutexLocker lock(&g_tempLock);
    if (g_tempPath.isEmpty())
        g_tempPath = resolveTemporaryPath();
    return g_tempPath;
}

QString PathUtils::locateApplicationSupportPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PathUtils::resolveApplicationSupportPath()
{
    const QString path = locateApplicationSupportPath();
    if (!path.isEmpty())
        makeOwnerOnlyFolder(path);
    return path;
}

QCoro::Task<QString> PathUtils::getApplicationSupportPath()
{
    co_return resolveApplicationSupportPath();
}

QCoro::Task<QString> PathUtils::getDatabasesDir()
{
    co_return co_await getApplicationSupportPath();
}

QString PathUtils::getExtension(const QString &file)
{
    const qsizetype slash = std::max(file.lastIndexOf(u'/'), file.lastIndexOf(u'\\'));
    const QStringView name = QStringView(file).mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return {};
    return name.mid(dot).toString();
}

bool PathUtils::isLocalFile(const QString &path)
{
    return !path.isEmpty() && !path.startsWith(QLatin1String("http"));
}
