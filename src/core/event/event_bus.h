#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// A listener's hold on the bus. Cancelling (or destroying the owner the listener was tied to)
// stops delivery at once, including events already fired but not yet delivered.
class EventSubscription
{
public:
    EventSubscription() = default;
    void cancel();
    bool isActive() const;

private:
    friend class EventBus;
    struct State;
    explicit EventSubscription(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {}
    std::shared_ptr<State> m_state;
};

// One broadcast channel. Events are delivered later on the bus's thread (never inside fire),
// in firing order, to the listeners that were subscribed when the event was fired.
class EventBus final : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const std::any &event)>;

    template <typename E> void fire(E event)
    {
        fireAny(std::make_shared<const std::any>(std::move(event)));
    }

    // Every event, whatever its type: for recorders (tests); a screen names its types below.
    EventSubscription on(const QObject *owner, Handler handler);

    // Only events of the named types, each handed to the handler as its own type, so one
    // overloaded member per event does the dispatch:
    //     bus.on<EventVolumeAdd, EventVolumeDelete>(this, [this](const auto &e) { onEvent(e); });
    // One listener for all of them: they reach it in firing order, and it keeps its place
    // among the other listeners of each event.
    template <typename... E, typename F>
    requires(sizeof...(E) > 0 && (std::is_invocable_v<const F &, const E &> &&
                                  ...)) EventSubscription on(const QObject *owner, F handler)
    {
        return on(owner, Handler([handler = std::move(handler)](const std::any &event) {
                      (deliverAs<E>(event, handler) || ...);
                  }));
    }

private:
    template <typename E, typename F> static bool deliverAs(const std::any &event, const F &handler)
    {
        const E *typed = std::any_cast<E>(&event);
        if (typed)
            handler(*typed);
        return typed != nullptr;
    }

    void fireAny(std::shared_ptr<const std::any> event);

    QMutex m_lock;
    std::vector<std::shared_ptr<EventSubscription::State>> m_listeners;
};

struct EventSubscription::State
{
    QPointer<const QObject> owner;
    bool hasOwner = false;
    EventBus::Handler handler;
    std::atomic<bool> active{true};

    // Not cancelled, and the owner it was tied to (if any) still exists.
    bool isLive() const { return active && (!hasOwner || owner); }
};

class EventBusUtils
{
public:
    static EventBus &eventBus();
};
