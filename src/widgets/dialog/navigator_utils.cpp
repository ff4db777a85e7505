#include "widgets/dialog/navigator_utils.h"

#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"

#include <QPointer>

QString NavigatorUtils::routeNameOf(const QWidget *widget)
{
    if (!widget)
        return {};
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className());
}

Route *NavigatorUtils::pushPage(QWidget *page, const QString &name)
{
    Navigator *navigator = navigatorOrDiscard(page);
    if (!navigator)
        return nullptr;
    RouteOptions options;
    options.name = name.isEmpty() ? routeNameOf(page) : name;
    return navigator->push(page, options);
}

Navigator *NavigatorUtils::navigatorOrDiscard(QWidget *screen)
{
    Navigator *navigator = AppNavigation::navigator();
    if (!navigator)
        delete screen;
    return navigator;
}

QCoro::Task<RouteResult> NavigatorUtils::resultOf(Route *pushed)
{
    QPointer<Route> route = pushed;
    if (!route)
        co_return std::nullopt;
    co_return co_await route->result();
}

QCoro::Task<RouteResult> NavigatorUtils::startPage(Builder builder, int)
{
    co_return co_await resultOf(pushPage(builder ? builder() : nullptr));
}

Route *NavigatorUtils::startPageRemoveAll(QWidget *page, const QString &name)
{
    Navigator *navigator = navigatorOrDiscard(page);
    if (!navigator)
        return nullptr;
    RouteOptions options;
    options.name = name.isEmpty() ? routeNameOf(page) : name;
    return navigator->pushAndRemoveAll(page, options);
}

bool NavigatorUtils::pop(RouteResult result)
{
    Navigator *navigator = AppNavigation::navigator();
    return navigator && navigator->pop(std::move(result));
}

bool NavigatorUtils::close(const QWidget *widget, RouteResult result)
{
    Route *route = AppNavigation::routeOf(widget);
    return route && route->close(std::move(result));
}
