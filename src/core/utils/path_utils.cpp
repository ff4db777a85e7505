#include "core/utils/path_utils.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString g_supportPath;
QString g_tempPath;

QString resolveTemporaryPath()
{
    return QDir::tempPath() + u'/' + QLatin1String(PathUtils::tempFolderName);
}
} // namespace

QCoro::Task<> PathUtils::init()
{
    g_supportPath = resolveApplicationSupportPath();
    g_tempPath = resolveTemporaryPath();
    co_return;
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
        QDir().mkpath(path);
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
