#include "plugins/web_engine/qv_web_engine_plugin.h"

#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

QString QvWebEnginePlugin::version() const
{
    return QString::fromLatin1(qWebEngineChromiumVersion());
}

QObject *QvWebEnginePlugin::createProfile(const QString &name, const QString &storagePath,
                                          const QString &cachePath)
{
    if (storagePath.isEmpty())
        return new QWebEngineProfile;
    auto *profile = new QWebEngineProfile(name);
    profile->setPersistentStoragePath(storagePath);
    profile->setCachePath(cachePath);
    return profile;
}

QWidget *QvWebEnginePlugin::createView(QObject *profile, QWidget *parent, OnUrlChanged onUrlChanged,
                                       AcceptCertificate acceptCertificate)
{
    auto *view = new QWebEngineView(parent);
    auto *webProfile = qobject_cast<QWebEngineProfile *>(profile);
    auto *page =
        new QWebEnginePage(webProfile ? webProfile : QWebEngineProfile::defaultProfile(), view);
    view->setPage(page);
    QObject::connect(page, &QWebEnginePage::urlChanged, view,
                     [onUrlChanged = std::move(onUrlChanged)](const QUrl &url) {
                         if (onUrlChanged)
                             onUrlChanged(url);
                     });
    QObject::connect(page, &QWebEnginePage::certificateError, view,
                     [accept = std::move(acceptCertificate)](QWebEngineCertificateError error) {
                         if (accept && accept(error.certificateChain()))
                             error.acceptCertificate();
                         else
                             error.rejectCertificate();
                     });
    return view;
}

void QvWebEnginePlugin::load(QWidget *view, const QUrl &url)
{
    if (auto *webView = qobject_cast<QWebEngineView *>(view))
        webView->setUrl(url);
}

QObject *QvWebEnginePlugin::profileOf(QWidget *view) const
{
    auto *webView = qobject_cast<QWebEngineView *>(view);
    return webView ? webView->page()->profile() : nullptr;
}
