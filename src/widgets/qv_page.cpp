#include "widgets/qv_page.h"

#include "core/utils/async_utils.h"
#include "core/utils/clock.h"
#include "core/utils/toast_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

qint64 g_lastBackPress = 0;

std::function<void()> &exitHandler()
{
    static std::function<void()> exit = [] {
        if (QvWindow *window = AppNavigation::window())
            window->close();
    };
    return exit;
}

// Takes every press over the page while touches are stopped; a press or a drag on it clears
// the flag.
class TouchBlocker final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        QvPage::stopTouch().set(false);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        QvPage::stopTouch().set(false);
    }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
};

constexpr qint64 kExitWindowMs = 1500;

} // namespace

QvPage::QvPage(QWidget *body, Options options, QWidget *parent)
    : QWidget(parent)
    , m_body(body)
    , m_options(std::move(options))
    , m_barController(m_options.barController ? m_options.barController
                                              : std::make_shared<SysBarController>(false))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_options.topBar)
        column->addWidget(m_options.topBar);
    if (body)
        column->addWidget(body, 1);
    else
        column->addStretch(1);
    if (m_options.bottomBar)
        column->addWidget(m_options.bottomBar);
    // The navigation-bar filler is 0 high on the desktop, so it takes no space.
    m_blocker = new TouchBlocker(this);
    m_blocker->setAttribute(Qt::WA_TranslucentBackground);
    stopTouch().watch(this, [this] { updateBlocker(); });
    updateBlocker();
    unawaited(m_barController->setSystemBars());
}

QvPage::~QvPage()
{
    AppNavigation::routeObserver().unsubscribe(this);
}

Observable<bool> &QvPage::stopTouch()
{
    static Observable<bool> flag(false);
    return flag;
}

qint64 QvPage::lastBackPress()
{
    return g_lastBackPress;
}

void QvPage::setExitHandler(std::function<void()> exit)
{
    exitHandler() = std::move(exit);
}

QColor QvPage::background() const
{
    return m_options.background.value_or(QvThemeUtils::getColors(this).pageF7);
}

void QvPage::setBackground(const std::optional<QColor> &colour)
{
    m_options.background = colour;
    update();
}

void QvPage::updateBlocker()
{
    m_blocker->setGeometry(rect());
    m_blocker->setVisible(stopTouch().get());
    if (stopTouch().get())
        m_blocker->raise();
}

void QvPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), background());
}

void QvPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_blocker->setGeometry(rect());
}

bool QvPage::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        subscribeToRoute();
    return QWidget::event(event);
}

void QvPage::subscribeToRoute()
{
    Route *route = AppNavigation::routeOf(this);
    if (!route || route == m_route)
        return;
    RouteObserver &observer = AppNavigation::routeObserver();
    observer.unsubscribe(this);
    m_route = route;
    observer.subscribe(this, route);
    if (m_options.backPressExits) {
        QPointer<QvPage> self(this);
        route->setWillPop([self] { return self ? self->handleBackRequest() : true; });
    }
}

bool QvPage::handleBackRequest()
{
    if (!m_options.backPressExits)
        return true;
    const qint64 now = Clock::current().nowMs();
    if (now - g_lastBackPress >= kExitWindowMs) {
        g_lastBackPress = now;
        ToastUtils::show(QStringLiteral("再按一次退出"));
    } else if (exitHandler()) {
        exitHandler()();
    }
    return false;
}

void QvPage::didPopNext()
{
    // No on-screen keyboard on the desktop, so nothing to wait for before re-applying the bars.
    unawaited(m_barController->setSystemBars());
}
