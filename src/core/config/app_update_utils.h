#pragma once

#include "core/beans/app_update_bean.h"
#include "core/enums/download_status.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QString>
#include <functional>

// The check for a newer version and the download of its installer. The installer comes only
// from an https address named by the service's verified answer, lands in the application's
// own temporary folder and is opened only when its MD5 digest matches that answer.
class AppUpdateUtils final
{
public:
    AppUpdateUtils() = delete;

    static Observable<DownloadStatus> &status();
    // The download's fraction, 0 to 1; meaningful only while totalKnown is true.
    static Observable<double> &progress();
    // False while the server has not said how large the installer is.
    static Observable<bool> &totalKnown();
    // A newer version is known: the header's "升级" button and the settings entry show it.
    static Observable<bool> &needUpdateApp();
    // The checked installer, "" until a download succeeded.
    static const QString &installerPath();
    // Forgets the last download (ready, nothing downloaded) unless one is running; false
    // while one runs, which keeps its state.
    static bool reset();

    // Asks the service; with showDialog the answer is shown (the update dialog, or a toast).
    static QCoro::Task<> check(bool showDialog);
    // The confirm button's text for the current status.
    static QString getConfirmText();
    static void onTapConfirmButton(const AppUpdateBean &record);
    static QCoro::Task<> download(AppUpdateBean record);
    static void startInstall();

    // "updateFile." and the lower-cased extension of the address's file name (query and
    // fragment ignored), or "" when the address is not https or the extension is not one of
    // this platform's installer types.
    static QString installerFileName(const QString &url);

    // Opens the dialog for a record: a hook the composition root installs.
    using DialogPresenter = std::function<void(const AppUpdateBean &record)>;
    static void setDialogPresenter(DialogPresenter presenter);
    // Hands a checked installer to the handler of its type (path as one argument, no shell);
    // false when that failed. Tests install a recorder.
    using Opener = std::function<bool(const QString &path)>;
    static void setOpener(Opener opener);

    static inline const QString upToDateText = QStringLiteral("当前已是最新版本");
    static inline const QString failedText = QStringLiteral("下载失败");
    static constexpr qint64 successDelayMs = 1000;
};
