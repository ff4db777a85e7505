#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSslCertificate>
#include <QUrl>
#include <QWidget>
#include <functional>

class QvWebEngine;

// The web-login window: a top-level window beside the application window showing one web
// page on a given browser profile, reporting every address the page goes to.
class QvInAppBrowser final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int width = 1280;
    static constexpr int height = 1080;

    using OnUrlChanged = std::function<void(QvInAppBrowser &browser, const QUrl &url)>;

    // Nothing shows until openUrl. The profile, one of engine's, is not owned and must outlive
    // the window.
    QvInAppBrowser(QvWebEngine &engine, QObject *profile, QWidget *parent = nullptr);
    ~QvInAppBrowser() override;

    void openUrl(OnUrlChanged onUrlChanged, const QUrl &url);
    void onUpdateVisitedHistory(const QUrl &url);
    // Runs once when the writer closes the window (not when the code closes it).
    void setOnClosedByWriter(std::function<void()> onClosed) { m_onClosed = std::move(onClosed); }
    // Closes the window without reporting it as the writer's.
    void closeByCode();

    QWidget *view() const { return m_view; }
    // The browser profile the page is shown on.
    QObject *profile() const;

    // The window's frame for a screen's visible area: centred on it, its size reduced to fit
    // and its corner kept inside.
    static QRect placement(const QRect &available, const QSize &wanted = QSize(width, height));

    // Before the application object exists: the settings the embedded browser needs.
    static void prepareApplication();
    // Tests only: certificates accepted for pages of a server made at test start. Anything
    // else with a certificate error is refused.
    static void setTestTrustedCertificates(QList<QSslCertificate> certificates);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QvWebEngine &m_engine;
    QWidget *m_view;
    OnUrlChanged m_onUrlChanged;
    std::function<void()> m_onClosed;
    bool m_closingByCode = false;
};
