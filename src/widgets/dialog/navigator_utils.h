#pragma once

#include "widgets/navigator/route.h"

#include <QCoroTask>
#include <functional>

class Navigator;
class QWidget;

// Pushing and closing screens on the application's navigator.
class NavigatorUtils
{
public:
    using Builder = std::function<QWidget *()>;

    // Pushes the page built by builder as a page route (no transition on the desktop) and
    // completes when that page is closed, with its result. The route is named after the page's
    // class unless the page has an object name.
    static QCoro::Task<RouteResult> startPage(Builder builder, int durationMs = 0);
    // The same without waiting; the route, or null when there is no navigator.
    static Route *pushPage(QWidget *page, const QString &name = {});
    // Replaces every route with the page (the start page giving way to the main window).
    static Route *startPageRemoveAll(QWidget *page, const QString &name = {});

    // Closes the top route (a dialog's or page's own close control).
    static bool pop(RouteResult result = std::nullopt);
    // Closes the route that holds widget, wherever it is in the stack.
    static bool close(const QWidget *widget, RouteResult result = std::nullopt);

    // The route name of a screen: its object name, else its class name.
    static QString routeNameOf(const QWidget *widget);

    // The navigator to push screen on. Without one the screen is deleted (its route would have
    // owned it) and null is returned.
    static Navigator *navigatorOrDiscard(QWidget *screen);
    // Completes with the result of a route just pushed; with nothing when route is null.
    static QCoro::Task<RouteResult> resultOf(Route *route);
};
