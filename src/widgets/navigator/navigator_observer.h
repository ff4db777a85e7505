#pragma once

#include <QHash>
#include <QList>
#include <QPointer>

class Route;

// Told of every change of the navigator's stack, after it happened. previous is the route that
// was current before a push, or the one that is current after a pop or a removal (may be null).
class NavigatorObserver
{
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(Route *route, Route *previous)
    {
        Q_UNUSED(route)
        Q_UNUSED(previous)
    }
    virtual void didPop(Route *route, Route *previous)
    {
        Q_UNUSED(route)
        Q_UNUSED(previous)
    }
    // A route taken out without being popped: one below the top closed by identity, or one
    // cleared by pushAndRemoveAll.
    virtual void didRemove(Route *route, Route *previous)
    {
        Q_UNUSED(route)
        Q_UNUSED(previous)
    }
};

// A widget that wants to know when its own route is covered and uncovered.
class RouteAware
{
public:
    virtual ~RouteAware() = default;
    virtual void didPush() {}
    virtual void didPopNext() {}  // the route above this one was popped
    virtual void didPushNext() {} // a route was pushed above this one
    virtual void didPop() {}
};

// Forwards stack changes to the RouteAware subscribers of the routes involved.
class RouteObserver : public NavigatorObserver
{
public:
    void subscribe(RouteAware *aware, Route *route);
    void unsubscribe(RouteAware *aware);
    int subscriberCount() const;

    void didPush(Route *route, Route *previous) override;
    void didPop(Route *route, Route *previous) override;
    void didRemove(Route *route, Route *previous) override;

private:
    QList<RouteAware *> subscribersOf(Route *route) const;
    QHash<Route *, QList<RouteAware *>> m_listeners;
};

// A route observer that also remembers the current route: the pushed one after a push, the one
// that became current after a pop. Enter-key handlers of dialogs compare its name with theirs.
class MyRouteObserver final : public RouteObserver
{
public:
    Route *currentRoute() const;
    QString currentRouteName() const { return m_currentName; }

    void didPush(Route *route, Route *previous) override;
    void didPop(Route *route, Route *previous) override;
    void didRemove(Route *route, Route *previous) override;

private:
    void remember(Route *route);
    QPointer<Route> m_current;
    QString m_currentName;
};
