#pragma once

#include "widgets/webview/qv_web_engine.h"

#include <QObject>

// Qt WebEngine behind the application's own web-engine interface. The only code that links the
// engine; the application loads it when the first web-login window is asked for.
class QvWebEnginePlugin final : public QObject, public QvWebEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QvWebEngine_iid)
    Q_INTERFACES(QvWebEngine)
public:
    QString version() const override;
    QObject *createProfile(const QString &name, const QString &storagePath,
                           const QString &cachePath) override;
    QWidget *createView(QObject *profile, QWidget *parent, OnUrlChanged onUrlChanged,
                        AcceptCertificate acceptCertificate) override;
    void load(QWidget *view, const QUrl &url) override;
    QObject *profileOf(QWidget *view) const override;
};
