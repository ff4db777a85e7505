#include "widgets/navigator/app_navigation.h"

#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"

#include <QPointer>

namespace {
QPointer<QvWindow> &currentWindow()
{
    static QPointer<QvWindow> window;
    return window;
}
} // namespace

QvWindow *AppNavigation::window()
{
    return currentWindow().data();
}

Navigator *AppNavigation::navigator()
{
    QvWindow *window = currentWindow().data();
    return window ? window->navigator() : nullptr;
}

RouteObserver &AppNavigation::routeObserver()
{
    static RouteObserver observer;
    return observer;
}

MyRouteObserver &AppNavigation::myRouteObserver()
{
    static MyRouteObserver observer;
    return observer;
}

Route *AppNavigation::routeOf(const QWidget *widget)
{
    Navigator *nav = navigator();
    return nav ? nav->routeOf(widget) : nullptr;
}

void AppNavigation::setWindow(QvWindow *window)
{
    currentWindow() = window;
}
