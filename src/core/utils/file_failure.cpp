#include "core/utils/file_failure.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

QString FileFailure::writerText() const
{
    return FileFailureText::message(
        m_headline.isEmpty() ? FileFailureText::headline(m_problem, m_label) : m_headline,
        m_problem, m_path);
}

QString FileFailureText::headline(FileProblem problem, const QString &label)
{
    switch (problem) {
    case FileProblem::damaged:
        return QStringLiteral("%1已损坏。").arg(label);
    case FileProblem::foreign:
        return QStringLiteral("%1不是墨屿写作的文件。").arg(label);
    case FileProblem::otherInstallation:
        return QStringLiteral("%1来自另一个安装，与这里的文件不匹配。").arg(label);
    case FileProblem::missing:
        return QStringLiteral("找不到%1。").arg(label);
    case FileProblem::noPermission:
        return QStringLiteral("%1是只读的，或没有读写它的权限。").arg(label);
    case FileProblem::diskFull:
        return QStringLiteral("磁盘已满，无法写入%1。").arg(label);
    case FileProblem::newerVersion:
        return QStringLiteral("%1来自更新版本的墨屿写作，请下载安装最新版本。").arg(label);
    case FileProblem::unknown:
        break;
    }
    return QStringLiteral("无法使用%1。").arg(label);
}

QString FileFailureText::advice(FileProblem problem)
{
    switch (problem) {
    case FileProblem::damaged:
        return QStringLiteral("请用备份替换这个文件，或把它移到别处后重新启动墨屿写作。");
    case FileProblem::foreign:
        return QStringLiteral("请把它移到别处后重新启动墨屿写作。");
    case FileProblem::otherInstallation:
    case FileProblem::missing:
        return QStringLiteral("请放回原来的文件；或把它所在的文件夹移到别处后重新启动墨屿写作，"
                              "那里的设置将恢复为默认值。");
    case FileProblem::noPermission:
        return QStringLiteral("请检查这个文件和它所在文件夹的权限。");
    case FileProblem::diskFull:
        return QStringLiteral("请腾出磁盘空间后重新启动墨屿写作。");
    case FileProblem::newerVersion:
        return {}; // the headline says it
    case FileProblem::unknown:
        break;
    }
    return QStringLiteral("详细原因已记入错误日志。");
}

QString FileFailureText::message(const QString &headline, FileProblem problem, const QString &path)
{
    QString text = headline;
    const QString what = advice(problem);
    if (!what.isEmpty())
        text += u'\n' + what;
    return text + u'\n' + QDir::toNativeSeparators(path);
}

FileProblem FileFailureText::fromErrno(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileProblem::diskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileProblem::noPermission;
    case ENOENT:
        return FileProblem::missing;
    default:
        return FileProblem::unknown;
    }
}

FileProblem FileFailureText::fromSqlite(int code, int systemErrno)
{
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FileProblem::damaged;
    case SQLITE_FULL:
        return FileProblem::diskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return FileProblem::noPermission;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: {
        const FileProblem problem = fromErrno(systemErrno);
        return problem == FileProblem::missing ? FileProblem::unknown : problem;
    }
    default:
        return FileProblem::unknown;
    }
}

FileProblem FileFailureText::probeFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const QByteArray path =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".quorvel-probe")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return fromErrno(errno);
    const QByteArray bytes(4096, '\0');
    int error = 0;
    for (qsizetype done = 0; done < bytes.size() && !error;) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0)
            error = errno;
        else
            done += written;
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    ::unlink(path.constData());
    return error ? fromErrno(error) : FileProblem::unknown;
#else
    Q_UNUSED(folder);
    return FileProblem::unknown;
#endif
}
