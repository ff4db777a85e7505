#pragma once

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class Navigator;

enum class RouteKind {
    Page,  // fills the navigator and hides the routes below it
    Modal, // drawn over the routes below on a barrier; they stay visible but take no input
};

// Where a modal route puts its content on the barrier.
enum class ModalPlacement { Center, Bottom, Fill };

struct RouteOptions
{
    QString name;
    RouteKind kind = RouteKind::Page;
    QColor barrierColor = Qt::transparent;
    // A tap on the barrier or Escape closes the route (through the back request).
    bool dismissible = true;
    ModalPlacement placement = ModalPlacement::Center;
    // Slide-in and slide-out times of a bottom sheet; 0 shows and removes it at once.
    int enterDurationMs = 0;
    int exitDurationMs = 0;
};

using RouteResult = std::optional<QVariant>;

// The shared end state of a route: it outlives the route so a late awaiter still gets the value.
class RouteCompletion final : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    RouteResult value;
Q_SIGNALS:
    void completed();
};

// One entry of the navigator's stack. The navigator owns it; hold it through a QPointer, it is
// deleted after it left the stack.
class Route final : public QObject
{
    Q_OBJECT
public:
    const QString &name() const { return m_options.name; }
    const RouteOptions &options() const { return m_options; }
    bool isModal() const { return m_options.kind == RouteKind::Modal; }

    // The widget the caller pushed, and the full-size widget that holds it (and the barrier).
    QWidget *content() const { return m_content; }
    QWidget *host() const { return m_host; }
    Navigator *navigator() const { return m_navigator; }

    // On the stack (pushed and not yet closed).
    bool isActive() const { return m_active; }
    bool isCurrent() const;

    // Completes when the route leaves the stack: with the value it was closed with, or nullopt
    // (dismissed, or dropped by a restart).
    QCoro::Task<RouteResult> result() const;
    bool isDone() const { return m_completion->done; }

    // Closes this route, wherever it is in the stack. False when it is no longer on it.
    bool close(RouteResult result = std::nullopt);

    // Asked by a back request (barrier tap, Escape, a page's back action) before it pops this
    // route; returning false keeps the route. Direct close() calls do not ask.
    void setWillPop(std::function<bool()> handler) { m_willPop = std::move(handler); }

Q_SIGNALS:
    // Emitted once, right after the route left the stack.
    void finished();

private:
    friend class Navigator;
    Route(Navigator *navigator, QWidget *content, RouteOptions options);

    Navigator *m_navigator;
    QPointer<QWidget> m_content;
    QWidget *m_host = nullptr;
    RouteOptions m_options;
    bool m_active = false;
    std::function<bool()> m_willPop;
    QPointer<QWidget> m_focusBeforeCover;
    QMetaObject::Connection m_contentGone;
    std::shared_ptr<RouteCompletion> m_completion;
};
