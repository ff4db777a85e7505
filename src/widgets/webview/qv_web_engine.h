#pragma once

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

// The embedded browser engine behind the web-login window. Qt WebEngine brings Chromium, Qml
// and Quick with it (more than 30 libraries, Chromium's alone some 150 MB), which a start that
// never opens the web login does not need: the engine lives in a plugin of its own
// (src/plugins/web_engine) that QvWebEngineLoader loads when the first login window is asked
// for.
//
// Profiles and views are handed out as plain QObject and QWidget pointers so that nothing of
// the engine's own types crosses into the application. The plugin stays loaded for the rest of
// the process: the objects it made keep their code there.
class QvWebEngine
{
public:
    virtual ~QvWebEngine() = default;

    // The engine's Chromium version; "" when it cannot run.
    virtual QString version() const = 0;

    // A browser profile named name keeping its storage under storagePath and its cache under
    // cachePath, or nothing on disk when storagePath is "". The caller owns it.
    virtual QObject *createProfile(const QString &name, const QString &storagePath,
                                   const QString &cachePath) = 0;

    using OnUrlChanged = std::function<void(const QUrl &url)>;
    // Decides a certificate error from the server's chain, its own certificate first: true
    // accepts it.
    using AcceptCertificate = std::function<bool(const QList<QSslCertificate> &chain)>;

    // A view of one page on profile, a child of parent. onUrlChanged hears every address the
    // page goes to.
    virtual QWidget *createView(QObject *profile, QWidget *parent, OnUrlChanged onUrlChanged,
                                AcceptCertificate acceptCertificate) = 0;
    // Loads url into a view made by createView.
    virtual void load(QWidget *view, const QUrl &url) = 0;
    // The profile a view made by createView shows its page on.
    virtual QObject *profileOf(QWidget *view) const = 0;
};

// Raise the number whenever the class above changes: a plugin built against another version is
// then refused instead of called through a different table.
#define QvWebEngine_iid "org.quorvel.QvWebEngine/1"
Q_DECLARE_INTERFACE(QvWebEngine, QvWebEngine_iid)
