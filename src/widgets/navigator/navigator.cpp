#include "widgets/navigator/navigator.h"

#include "widgets/navigator/navigator_observer.h"
#include "widgets/navigator/route_host.h"

#include <QApplication>
#include <QCoroSignal>
#include <QMouseEvent>
#include <QWindow>

// ---- Route -----------------------------------------------------------------------------------

Route::Route(Navigator *navigator, QWidget *content, RouteOptions options)
    : QObject(navigator)
    , m_navigator(navigator)
    , m_content(content)
    , m_options(std::move(options))
    , m_completion(std::make_shared<RouteCompletion>())
{}

bool Route::isCurrent() const
{
    return m_active && m_navigator->currentRoute() == this;
}

QCoro::Task<RouteResult> Route::result() const
{
    std::shared_ptr<RouteCompletion> completion = m_completion;
    if (!completion->done)
        co_await qCoro(completion.get(), &RouteCompletion::completed);
    // A copy: QCoro moves from a non-const lvalue given to co_return, and every awaiter of the
    // route must see the value.
    const RouteResult value = completion->value;
    co_return value;
}

bool Route::close(RouteResult result)
{
    return m_navigator->remove(this, std::move(result));
}

// ---- Navigator -------------------------------------------------------------------------------

Navigator::Navigator(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Navigator"));
    // The window's own mouse events, before they are handed to the widget under the pointer.
    qApp->installEventFilter(this);
}

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) ||
        !watched->isWindowType() || watched != window()->windowHandle())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (type == QEvent::MouseButtonPress && !(mouse->flags() & Qt::MouseEventCreatedDoubleClick)) {
        m_stackChangesAtPress = m_stackChanges;
        return false;
    }
    // The second press and its double-click event go; the controls act on a press followed by
    // a release, so the release that follows does nothing.
    return m_stackChangesAtPress != m_stackChanges;
}

Navigator::~Navigator()
{
    disposeAll();
}

Route *Navigator::push(QWidget *content, RouteOptions options)
{
    Route *previous = currentRoute();
    auto *route = new Route(this, content, std::move(options));
    auto *host = new RouteHost(route, this);
    route->m_host = host;
    host->setGeometry(rect());
    if (content) {
        content->setParent(host);
        content->show();
        // A screen that deletes itself takes its route with it.
        route->m_contentGone =
            connect(content, &QObject::destroyed, route, [this, route] { remove(route); });
    }
    route->m_active = true;
    if (previous) {
        QWidget *focused = QApplication::focusWidget();
        if (focused && previous->host()->isAncestorOf(focused))
            previous->m_focusBeforeCover = focused;
    }
    m_routes.append(route);
    host->layoutContent();
    host->show();
    host->raise();
    updateStack();
    if (route->isModal() && route->options().placement == ModalPlacement::Bottom)
        host->animateIn(route->options().enterDurationMs);
    if (!content || !content->isAncestorOf(QApplication::focusWidget()))
        host->setFocus(Qt::OtherFocusReason);
    const auto observers = m_observers;
    for (NavigatorObserver *observer : observers)
        observer->didPush(route, previous);
    return route;
}

Route *Navigator::pushAndRemoveAll(QWidget *content, RouteOptions options)
{
    const QList<Route *> old = m_routes;
    Route *route = push(content, std::move(options));
    for (Route *gone : old) {
        if (!gone->m_active)
            continue;
        m_routes.removeOne(gone);
        finish(gone, std::nullopt, false);
        const auto observers = m_observers;
        for (NavigatorObserver *observer : observers)
            observer->didRemove(gone, currentRoute());
    }
    updateStack();
    return route;
}

bool Navigator::pop(RouteResult result)
{
    Route *top = currentRoute();
    return top && remove(top, std::move(result));
}

bool Navigator::remove(Route *route, RouteResult result)
{
    if (!route || !route->m_active || !m_routes.contains(route))
        return false;
    const bool wasTop = currentRoute() == route;
    m_routes.removeOne(route);
    updateStack();
    Route *now = currentRoute();
    if (wasTop && now) {
        now->host()->setFocus(Qt::OtherFocusReason);
        if (now->m_focusBeforeCover)
            now->m_focusBeforeCover->setFocus(Qt::OtherFocusReason);
    }
    finish(route, std::move(result), true);
    const auto observers = m_observers;
    for (NavigatorObserver *observer : observers) {
        if (wasTop)
            observer->didPop(route, now);
        else
            observer->didRemove(route, now);
    }
    return true;
}

bool Navigator::maybePop(Route *route)
{
    if (!route || !route->m_active)
        return false;
    if (route->isModal() && !route->options().dismissible)
        return false;
    if (route->m_willPop && !route->m_willPop())
        return false;
    return remove(route);
}

void Navigator::finish(Route *route, RouteResult result, bool animate)
{
    route->m_active = false;
    disconnect(route->m_contentGone);
    auto *host = static_cast<RouteHost *>(route->host());
    // The route object goes with its host, so a QPointer to either turns null together.
    route->setParent(host);
    const bool slide =
        animate && route->isModal() && route->options().placement == ModalPlacement::Bottom;
    host->animateOutAndDelete(slide ? route->options().exitDurationMs : 0);
    route->m_completion->done = true;
    route->m_completion->value = std::move(result);
    Q_EMIT route->finished();
    Q_EMIT route->m_completion->completed();
}

void Navigator::updateStack()
{
    ++m_stackChanges;
    // The top route takes input; routes below it are visible while only modal routes cover
    // them, and hidden once a page covers them.
    bool covered = false;
    for (int i = static_cast<int>(m_routes.size()) - 1; i >= 0; --i) {
        Route *route = m_routes.at(i);
        QWidget *host = route->host();
        const bool top = i == m_routes.size() - 1;
        host->setVisible(!covered);
        host->setEnabled(top);
        if (!route->isModal())
            covered = true;
    }
    raiseOverlays();
}

void Navigator::raiseOverlays()
{
    m_overlays.removeAll(nullptr);
    for (const QPointer<QWidget> &overlay : std::as_const(m_overlays))
        overlay->raise();
}

Route *Navigator::currentRoute() const
{
    return m_routes.isEmpty() ? nullptr : m_routes.last();
}

QList<Route *> Navigator::routes() const
{
    return m_routes;
}

Route *Navigator::routeOf(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->parentWidget() != this)
            continue;
        for (Route *route : m_routes) {
            if (route->host() == w)
                return route;
        }
        return nullptr;
    }
    return nullptr;
}

Route *Navigator::findRoute(const QString &name) const
{
    for (auto it = m_routes.crbegin(); it != m_routes.crend(); ++it) {
        if ((*it)->name() == name)
            return *it;
    }
    return nullptr;
}

void Navigator::addObserver(NavigatorObserver *observer)
{
    if (observer && !m_observers.contains(observer))
        m_observers.append(observer);
}

void Navigator::removeObserver(NavigatorObserver *observer)
{
    m_observers.removeAll(observer);
}

void Navigator::insertOverlay(QWidget *widget)
{
    widget->setParent(this);
    m_overlays.append(widget);
    widget->show();
    widget->raise();
}

void Navigator::disposeAll()
{
    const QList<Route *> all = m_routes;
    m_routes.clear();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        Route *route = *it;
        route->m_active = false;
        disconnect(route->m_contentGone);
        route->m_completion->done = true;
        route->m_completion->value.reset();
        Q_EMIT route->finished();
        Q_EMIT route->m_completion->completed();
        delete route->host();
    }
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (Route *route : std::as_const(m_routes))
        route->host()->setGeometry(rect());
}

// ---- Observers -------------------------------------------------------------------------------

void RouteObserver::subscribe(RouteAware *aware, Route *route)
{
    if (!aware || !route)
        return;
    QList<RouteAware *> &list = m_listeners[route];
    if (!list.contains(aware))
        list.append(aware);
}

void RouteObserver::unsubscribe(RouteAware *aware)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        it->removeAll(aware);
        it = it->isEmpty() ? m_listeners.erase(it) : std::next(it);
    }
}

int RouteObserver::subscriberCount() const
{
    int count = 0;
    for (const auto &list : m_listeners)
        count += static_cast<int>(list.size());
    return count;
}

QList<RouteAware *> RouteObserver::subscribersOf(Route *route) const
{
    return route ? m_listeners.value(route) : QList<RouteAware *>();
}

void RouteObserver::didPush(Route *route, Route *previous)
{
    for (RouteAware *aware : subscribersOf(previous))
        aware->didPushNext();
    for (RouteAware *aware : subscribersOf(route))
        aware->didPush();
}

void RouteObserver::didPop(Route *route, Route *previous)
{
    for (RouteAware *aware : subscribersOf(previous))
        aware->didPopNext();
    for (RouteAware *aware : subscribersOf(route))
        aware->didPop();
    m_listeners.remove(route);
}

void RouteObserver::didRemove(Route *route, Route *)
{
    m_listeners.remove(route);
}

Route *MyRouteObserver::currentRoute() const
{
    return m_current.data();
}

void MyRouteObserver::remember(Route *route)
{
    m_current = route;
    m_currentName = route ? route->name() : QString();
}

void MyRouteObserver::didPush(Route *route, Route *previous)
{
    RouteObserver::didPush(route, previous);
    remember(route);
}

void MyRouteObserver::didPop(Route *route, Route *previous)
{
    RouteObserver::didPop(route, previous);
    remember(previous);
}

void MyRouteObserver::didRemove(Route *route, Route *previous)
{
    RouteObserver::didRemove(route, previous);
    if (previous)
        remember(previous);
}
