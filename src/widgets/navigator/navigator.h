#pragma once

#include "widgets/navigator/route.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class NavigatorObserver;

// The application's one navigator: a stack of routes inside the window. Page routes fill it;
// modal routes lie over the routes below on a barrier, and every route below the top one takes
// no input. Overlays (popups) stay above every route.
class Navigator final : public QWidget
{
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    // Takes ownership of content. The observers hear of the push before this returns.
    Route *push(QWidget *content, RouteOptions options);
    // Pushes content and closes every other route (the start page replaced by the main window).
    Route *pushAndRemoveAll(QWidget *content, RouteOptions options);

    // Closes the top route with a result. False when the stack is empty.
    bool pop(RouteResult result = std::nullopt);
    // Closes route wherever it is in the stack. False when it is not on the stack.
    bool remove(Route *route, RouteResult result = std::nullopt);
    // A back request for route: refused for a modal route that is not dismissible and when the
    // route's will-pop handler says no; otherwise the route is closed without a result.
    bool maybePop(Route *route);

    Route *currentRoute() const;
    QList<Route *> routes() const;
    int depth() const { return static_cast<int>(m_routes.size()); }
    // The route whose host holds widget, or null.
    Route *routeOf(const QWidget *widget) const;
    Route *findRoute(const QString &name) const;

    // Observers are told in the order they were added. Not owned.
    void addObserver(NavigatorObserver *observer);
    void removeObserver(NavigatorObserver *observer);

    // Puts widget above every route (now and after later pushes). The navigator owns it.
    void insertOverlay(QWidget *widget);

    // Drops every route without telling the observers (the restart of the view tree); awaiters
    // get nullopt.
    void disposeAll();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Drops the second half of a double click whose first click came before the routes last
    // changed: a double click on a button that opens a dialog must not press the dialog's
    // button that appeared under the pointer (nor, when it closed one, what lies beneath).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Route;
    void finish(Route *route, RouteResult result, bool animate);
    void updateStack();
    void raiseOverlays();

    QList<Route *> m_routes;
    QList<NavigatorObserver *> m_observers;
    QList<QPointer<QWidget>> m_overlays;
    // Counts the changes of the stack; the count when the last press (not the second of a
    // double click) reached the window.
    quint64 m_stackChanges = 0;
    quint64 m_stackChangesAtPress = 0;
};
