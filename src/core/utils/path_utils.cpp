#include "core/utils/path_utils.h"

#include "core/utils/file_failure.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
QString g_supportPath;
QString g_tempPath;

constexpr QFile::Permissions kOwnerOnly =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QString resolveTemporaryPath()
{
    QString name = QLatin1String(PathUtils::tempFolderName);
#ifdef Q_OS_UNIX
    // The system temporary folder is shared by every user: a name of our own per user.
    name += u'-' + QString::number(::getuid());
#endif
    return QDir::tempPath() + u'/' + name;
}

// Creates path's missing parents as usual and path itself owner-only.
bool makeOwnerOnlyFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    const QFileInfo info(path);
    return QDir().mkpath(info.absolutePath()) && QDir().mkdir(path, kOwnerOnly);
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
    g_tempPath = resolveTemporaryPath();
    co_return;
}

QString PathUtils::createTemporaryFolder()
{
    const QString path = temporaryPath();
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat st = {};
    if (::lstat(native.constData(), &st) != 0) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
            ::mkdir(native.constData(), 0700) != 0 || ::lstat(native.constData(), &st) != 0)
            return {};
    }
    // Someone else may have made the name first in the shared folder: only a real folder of
    // our own, closed to others, is used.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    if ((st.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return {};
    return path;
#else
    return makeOwnerOnlyFolder(path) ? path : QString();
#endif
}

QString PathUtils::applicationSupportPath()
{
    if (g_supportPath.isEmpty())
        g_supportPath = resolveApplicationSupportPath();
    return g_supportPath;
}

QString PathUtils::temporaryPath()
{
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
