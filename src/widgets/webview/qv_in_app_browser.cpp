#include "widgets/webview/qv_in_app_browser.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
QList<QSslCertificate> &testCertificates()
{
    static QList<QSslCertificate> certificates;
    return certificates;
}

QScreen *screenUnderPointer()
{
    if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}
} // namespace

QvInAppBrowser::QvInAppBrowser(QWebEngineProfile *profile, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_view(new QWebEngineView(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *page = new QWebEnginePage(profile, m_view);
    m_view->setPage(page);
    connect(page, &QWebEnginePage::urlChanged, this,
            [this](const QUrl &url) { onUpdateVisitedHistory(url); });
    connect(page, &QWebEnginePage::certificateError, this, [](QWebEngineCertificateError error) {
        const QList<QSslCertificate> chain = error.certificateChain();
        if (!chain.isEmpty() && testCertificates().contains(chain.first()))
            error.acceptCertificate();
        else
            error.rejectCertificate();
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

QvInAppBrowser::~QvInAppBrowser() = default;

QRect QvInAppBrowser::placement(const QRect &available, const QSize &wanted)
{
    const QSize size = wanted.boundedTo(available.size());
    const QPoint corner(available.x() + (available.width() - size.width()) / 2,
                        available.y() + (available.height() - size.height()) / 2);
    return QRect(corner, size);
}

void QvInAppBrowser::openUrl(OnUrlChanged onUrlChanged, const QUrl &url)
{
    m_onUrlChanged = std::move(onUrlChanged);
    if (QScreen *screen = screenUnderPointer()) {
        QRect available = screen->availableGeometry();
        if (available.isEmpty())
            available = screen->geometry();
        setGeometry(placement(available));
    } else {
        resize(width, height);
    }
    m_view->setUrl(url);
    show();
}

void QvInAppBrowser::onUpdateVisitedHistory(const QUrl &url)
{
    if (m_onUrlChanged)
        m_onUrlChanged(*this, url);
}

void QvInAppBrowser::closeByCode()
{
    m_closingByCode = true;
    close();
}

void QvInAppBrowser::closeEvent(QCloseEvent *event)
{
    m_onUrlChanged = {};
    if (!m_closingByCode && m_onClosed) {
        auto closed = std::move(m_onClosed);
        m_onClosed = {};
        closed();
    }
    QWidget::closeEvent(event);
}

void QvInAppBrowser::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    // Chromium's sandbox refuses to start for root (CI and containers run as root).
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

void QvInAppBrowser::setTestTrustedCertificates(QList<QSslCertificate> certificates)
{
    testCertificates() = std::move(certificates);
}
