#include "widgets/webview/qv_in_app_browser.h"

#include "widgets/webview/qv_web_engine.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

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

QvInAppBrowser::QvInAppBrowser(QvWebEngine &engine, QObject *profile, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_engine(engine)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The view is a child of this window, so the page never outlives it.
    m_view = engine.createView(
        profile, this, [this](const QUrl &url) { onUpdateVisitedHistory(url); },
        [](const QList<QSslCertificate> &chain) {
            return !chain.isEmpty() && testCertificates().contains(chain.first());
        });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

QvInAppBrowser::~QvInAppBrowser() = default;

QObject *QvInAppBrowser::profile() const
{
    return m_engine.profileOf(m_view);
}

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
    m_engine.load(m_view, url);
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
    // The engine's OpenGL share context is made when its plugin is loaded (see
    // qv_web_engine_loader.cpp), not here: making it at start-up costs the first frame dearly.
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
