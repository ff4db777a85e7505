#include "core/config/app_update_utils.h"

#include "core/http/api.h"
#include "core/utils/app_info.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock_wait.h"
#include "core/utils/device_utils.h"
#include "core/utils/hook.h"
#include "core/utils/path_utils.h"
#include "core/utils/toast_utils.h"

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace {
QString g_installerPath;
bool g_installing = false;
Hook<AppUpdateUtils::DialogPresenter> g_presenter("AppUpdateUtils::dialogPresenter");

AppUpdateUtils::Opener &opener()
{
    static AppUpdateUtils::Opener open = [](const QString &path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return open;
}

// Streams the file through the digest; "" when it cannot be read.
QString md5Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

void fail(const QString &why)
{
    qDebug().noquote() << QStringLiteral("下载失败：") + why;
    AppUpdateUtils::status().set(DownloadStatus::fail);
    ToastUtils::show(AppUpdateUtils::failedText);
}
} // namespace

Observable<DownloadStatus> &AppUpdateUtils::status()
{
    static Observable<DownloadStatus> value{DownloadStatus::ready};
    return value;
}

Observable<double> &AppUpdateUtils::progress()
{
    static Observable<double> value{0.0};
    return value;
}

Observable<bool> &AppUpdateUtils::totalKnown()
{
    static Observable<bool> value{true};
    return value;
}

Observable<bool> &AppUpdateUtils::needUpdateApp()
{
    static Observable<bool> need{false};
    return need;
}

const QString &AppUpdateUtils::installerPath()
{
    return g_installerPath;
}

bool AppUpdateUtils::reset()
{
    if (g_installing)
        return false;
    status().set(DownloadStatus::ready);
    progress().set(0);
    totalKnown().set(true);
    g_installerPath.clear();
    return true;
}

void AppUpdateUtils::setDialogPresenter(DialogPresenter presenter)
{
    g_presenter.install(std::move(presenter));
}

void AppUpdateUtils::setOpener(Opener open)
{
    opener() = std::move(open);
}

QCoro::Task<> AppUpdateUtils::check(bool showDialog)
{
    // A download in flight keeps its state; the check still tells whether one is needed.
    reset();
    QCoro::Task<Result<AppUpdateBean>> asking = Api::checkAppUpdate(AppInfo::version);
    const Result<AppUpdateBean> result = co_await std::move(asking);
    if (!result.isSuccess()) {
        if (showDialog)
            ToastUtils::show(result.msg);
        co_return;
    }
    needUpdateApp().set(result.data->needUpdate);
    if (!showDialog)
        co_return;
    if (!result.data->needUpdate)
        ToastUtils::show(upToDateText);
    else if (const DialogPresenter &present = g_presenter.get())
        present(*result.data);
}

QString AppUpdateUtils::getConfirmText()
{
    switch (status().get()) {
    case DownloadStatus::ready:
        return QStringLiteral("开始下载");
    case DownloadStatus::downloading:
        return QStringLiteral("下载中");
    case DownloadStatus::success:
        return QStringLiteral("安装");
    case DownloadStatus::fail:
        return QStringLiteral("重新下载");
    }
    return {};
}

void AppUpdateUtils::onTapConfirmButton(const AppUpdateBean &record)
{
    switch (status().get()) {
    case DownloadStatus::ready:
    case DownloadStatus::fail:
        unawaited(download(record));
        break;
    case DownloadStatus::downloading:
        ToastUtils::show(QStringLiteral("正在下载，请您耐心等待!"));
        break;
    case DownloadStatus::success:
        startInstall();
        break;
    }
}

QString AppUpdateUtils::installerFileName(const QString &url)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QLatin1String("https") ||
        address.host().isEmpty())
        return {};
    const QString name = address.fileName(QUrl::FullyDecoded);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QString extension = name.mid(dot + 1).toLower();
    if (!DeviceUtils::installerTypes().contains(extension))
        return {};
    return QStringLiteral("updateFile.") + extension;
}

QCoro::Task<> AppUpdateUtils::download(AppUpdateBean record)
{
    status().set(DownloadStatus::downloading);
    progress().set(0);
    totalKnown().set(true);
    g_installing = true;
    struct Done
    {
        ~Done() { g_installing = false; }
    } done;

    const QString name = installerFileName(record.url);
    if (name.isEmpty()) {
        fail(QStringLiteral("the address is not an https address of an installer"));
        co_return;
    }
    const QString folder = PathUtils::createTemporaryFolder();
    if (folder.isEmpty()) {
        fail(QStringLiteral("no private temporary folder"));
        co_return;
    }
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        fail(QStringLiteral("the previous installer cannot be removed"));
        co_return;
    }
    qDebug().noquote() << QStringLiteral("下载文件路径：") + path;

    auto onProgress = [](qint64 received, qint64 total) {
        totalKnown().set(total > 0);
        if (total > 0)
            progress().set(qBound(0.0, double(received) / double(total), 1.0));
    };
    QCoro::Task<Result<QString>> fetching = Http::download(onProgress, path, record.url);
    const Result<QString> fetched = co_await std::move(fetching);
    if (!fetched.isSuccess()) {
        fail(fetched.msg);
        co_return;
    }
    QFile::setPermissions(path, PathUtils::privateFile);
    QFuture<QString> hashing = QtConcurrent::run(md5Of, path);
    const QString digest = co_await hashing;
    if (digest.isEmpty() || digest.compare(record.md5.trimmed(), Qt::CaseInsensitive) != 0) {
        QFile::remove(path);
        fail(QStringLiteral("the digest does not match"));
        co_return;
    }
    g_installerPath = path;
    progress().set(1.0);
    startInstall();
    co_await clockWait(successDelayMs);
    status().set(DownloadStatus::success);
}

void AppUpdateUtils::startInstall()
{
    if (g_installerPath.isEmpty() || !QFileInfo::exists(g_installerPath)) {
        ToastUtils::show(QStringLiteral("安装文件不存在，请重启软件后重试"));
        return;
    }
    ToastUtils::show(QStringLiteral("开始安装"));
    if (!opener()(g_installerPath))
        qDebug().noquote() << QStringLiteral("安装程序未能打开：") + g_installerPath;
}
