#include "widgets/navigator/qv_window.h"

#include "core/utils/controller_registry.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"
#include "widgets/qv_popup/qv_popup_navigator_observer.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_toast_overlay.h"

#include <QPainter>

QvWindow::QvWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_popupObserver(std::make_unique<QvPopupNavigatorObserver>())
{
    setWindowTitle(QStringLiteral("墨屿写作"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_toast = new QvToastOverlay(this);
    AppNavigation::setWindow(this);
    QvThemeUtils::appTheme().watch(this, [this] { update(); });
}

QvWindow::~QvWindow()
{
    PopupUtils::dismiss();
    if (m_navigator)
        m_navigator->disposeAll();
    if (AppNavigation::window() == this)
        AppNavigation::setWindow(nullptr);
}

ToastUtils::Presenter QvWindow::toastPresenter()
{
    return {
        [](const QString &text, int durationMs) {
            if (QvWindow *window = AppNavigation::window())
                window->toastOverlay()->showToast(text, durationMs);
        },
        [] {
            if (QvWindow *window = AppNavigation::window())
                window->toastOverlay()->clearToast();
        },
    };
}

Navigator *QvWindow::navigator() const
{
    return m_navigator.data();
}

void QvWindow::start(HomeBuilder home)
{
    m_home = std::move(home);
    buildNavigator();
}

void QvWindow::buildNavigator()
{
    auto *navigator = new Navigator(this);
    navigator->setGeometry(rect());
    // The order the root hands them to the navigator: the page observer, the popup closer,
    // then the current-route memory.
    navigator->addObserver(&AppNavigation::routeObserver());
    navigator->addObserver(m_popupObserver.get());
    navigator->addObserver(&AppNavigation::myRouteObserver());
    m_navigator = navigator;
    navigator->show();
    m_toast->raise();
    Q_EMIT navigatorChanged(navigator);
    if (m_home)
        navigator->push(m_home(), RouteOptions{QStringLiteral("/")});
}

void QvWindow::restart()
{
    // Posted: the request may come from a click handler or a coroutine inside the old tree,
    // which must be left before anything of it goes.
    QMetaObject::invokeMethod(
        this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void QvWindow::rebuild()
{
    PopupUtils::dismiss();
    if (Navigator *old = m_navigator.data()) {
        m_navigator = nullptr;
        // Awaiters of the old routes complete now; the widgets go once the loop is back.
        old->disposeAll();
        old->hide();
        old->deleteLater();
    }
    // Controllers go with the widgets that used them and before the new tree registers its own.
    ControllerRegistry::clearLater();
    buildNavigator();
    Q_EMIT restarted();
}

void QvWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_navigator)
        m_navigator->setGeometry(rect());
    Q_EMIT geometryChanging();
}

void QvWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    Q_EMIT geometryChanging();
}

void QvWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QvThemeUtils::getColors(this).pageF7);
}
