#include "widgets/webview/third_login_browser.h"

#include "core/config/urls.h"
#include "core/user/third_login_address.h"
#include "core/utils/path_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/webview/qv_in_app_browser.h"
#include "widgets/webview/qv_web_engine.h"
#include "widgets/webview/qv_web_engine_loader.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QUrlQuery>
#include <memory>

namespace {
// Asking for the version is what loads the engine, on the first login.
QString loadedEngineVersion()
{
    QvWebEngine *engine = QvWebEngineLoader::engine();
    return engine ? engine->version() : QString();
}

ThirdLoginBrowser::RuntimeVersion &runtimeVersion()
{
    static ThirdLoginBrowser::RuntimeVersion query = &loadedEngineVersion;
    return query;
}

// The profile lives in the temporary folder only when that folder is our own; otherwise it
// keeps nothing on disk.
QObject *makeProfile(QvWebEngine &engine)
{
    const QString name = QString::fromLatin1(ThirdLoginBrowser::profileFolder);
    const QString path = PathUtils::createTemporaryFolder(name);
    if (path.isEmpty())
        return engine.createProfile(name, {}, {});
    return engine.createProfile(name, path, QDir(path).filePath(QStringLiteral("cache")));
}

QPointer<QObject> &sharedProfile()
{
    static QPointer<QObject> profile;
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

QObject *ThirdLoginBrowser::profile()
{
    QPointer<QObject> &shared = sharedProfile();
    if (!shared) {
        if (QvWebEngine *engine = QvWebEngineLoader::engine())
            shared = makeProfile(*engine);
    }
    return shared;
}

void ThirdLoginBrowser::releaseProfile()
{
    // Nothing of the engine was ever made: nothing to close, and no reason to load it now.
    if (!QvWebEngineLoader::loaded())
        return;
    // A page must go before its profile.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *browser = qobject_cast<QvInAppBrowser *>(widget))
            delete browser;
    }
    delete sharedProfile().data();
}

void ThirdLoginBrowser::setRuntimeVersion(RuntimeVersion query)
{
    runtimeVersion() = query ? std::move(query) : &loadedEngineVersion;
}

void ThirdLoginBrowser::open(const QString &address, std::function<void(QString code)> onCode)
{
    try {
        // A replaced version query can say yes while the engine itself is missing.
        QvWebEngine *engine = runtimeVersion()().isEmpty() ? nullptr : QvWebEngineLoader::engine();
        if (!engine) {
            ToastUtils::show(missingRuntimeText);
            return;
        }
        auto attempt = std::make_shared<Attempt>();
        attempt->redirect = Urls::thirdLoginRedirect();
        attempt->state =
            QUrlQuery(QUrl(address)).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        attempt->onCode = std::move(onCode);

        auto *browser = new QvInAppBrowser(*engine, profile());
        browser->setOnClosedByWriter([attempt] {
            attempt->done = true;
            attempt->onCode = {};
        });
        browser->openUrl(
            [attempt](QvInAppBrowser &window, const QUrl &url) {
                const auto code =
                    ThirdLoginAddress::watch(url.toString(QUrl::FullyEncoded), attempt->redirect,
                                             attempt->state, attempt->done);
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
