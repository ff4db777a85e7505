#pragma once

#include "widgets/navigator/navigator_observer.h"
#include "widgets/navigator/route.h"

#include <functional>

class Navigator;
class QvWindow;

// The application's navigation roots: the window, its current navigator and the two route
// observers every page and dialog uses. The navigator is replaced by every restart of the view
// tree; the observers live for the whole run.
class AppNavigation
{
public:
    static QvWindow *window();
    static Navigator *navigator();
    static RouteObserver &routeObserver();
    static MyRouteObserver &myRouteObserver();

    // The route that holds widget in the current navigator, or null.
    static Route *routeOf(const QWidget *widget);

private:
    friend class QvWindow;
    static void setWindow(QvWindow *window);
};
