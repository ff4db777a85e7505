#include "widgets/webview/third_login_browser.h"

#include "core/config/urls.h"
#include "core/user/third_login_address.h"
#include "core/utils/path_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/webview/qv_in_app_browser.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <memory>

namespace {
ThirdLoginBrowser::RuntimeVersion &runtimeVersion()
{
    static ThirdLoginBrowser::RuntimeVersion query = [] {
        return QString::fromLatin1(qWebEngineChromiumVersion());
    };
    return query;
}

// The profile lives in the temporary folder only when that folder is our own; otherwise it
// keeps nothing on disk.
QWebEngineProfile *makeProfile()
{
    const QString path =
        PathUtils::createTemporaryFolder(QString::fromLatin1(ThirdLoginBrowser::profileFolder));
    if (path.isEmpty())
        return new QWebEngineProfile;
    auto *profile = new QWebEngineProfile(QString::fromLatin1(ThirdLoginBrowser::profileFolder));
    profile->setPersistentStoragePath(path);
    profile->setCachePath(QDir(path).filePath(QStringLiteral("cache")));
    return profile;
}

QPointer<QWebEngineProfile> &sharedProfile()
{
    static QPointer<QWebEngineProfile> profile;
    return profile;
}

struct Attempt
{
    QString redirect;
    QString state;
    bool done = false;
    std::function<void(QString)> onCode;
};
} // namespace

QWebEngineProfile *ThirdLoginBrowser::profile()
{
    QPointer<QWebEngineProfile> &shared = sharedProfile();
    if (!shared)
        shared = makeProfile();
    return shared;
}

void ThirdLoginBrowser::releaseProfile()
{
    // A page must go before its profile.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *browser = qobject_cast<QvInAppBrowser *>(widget))
            delete browser;
    }
    delete sharedProfile().data();
}

void ThirdLoginBrowser::setRuntimeVersion(RuntimeVersion query)
{
    runtimeVersion() = query ? std::move(query) : [] {
        return QString::fromLatin1(qWebEngineChromiumVersion());
    };
}

void ThirdLoginBrowser::open(const QString &address, std::function<void(QString code)> onCode)
{
    try {
        if (runtimeVersion()().isEmpty()) {
            ToastUtils::show(missingRuntimeText);
            return;
        }
        auto attempt = std::make_shared<Attempt>();
        attempt->redirect = Urls::thirdLoginRedirect();
        attempt->state = QUrlQuery(QUrl(address)).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        attempt->onCode = std::move(onCode);

        auto *browser = new QvInAppBrowser(profile());
        browser->setOnClosedByWriter([attempt] {
            attempt->done = true;
            attempt->onCode = {};
        });
        browser->openUrl(
            [attempt](QvInAppBrowser &window, const QUrl &url) {
                const auto code = ThirdLoginAddress::watch(url.toString(QUrl::FullyEncoded),
                                                           attempt->redirect, attempt->state,
                                                           attempt->done);
                if (!code)
                    return;
                attempt->done = true;
                auto deliver = std::move(attempt->onCode);
                attempt->onCode = {};
                window.closeByCode();
                if (deliver)
                    deliver(*code);
            },
            QUrl(address));
    } catch (const std::exception &e) {
        ToastUtils::show(QString::fromUtf8(e.what()));
    }
}
