#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <any>
#include <atomic>
#include <functional>
#include <memory>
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

    // Every event; the listener tells them apart by type (std::any_cast).
    EventSubscription on(const QObject *owner, Handler handler);

    // Only events of type E.
    template <typename E>
    EventSubscription on(const QObject *owner, std::function<void(const E &)> handler)
    {
        return on(owner, [handler = std::move(handler)](const std::any &event) {
            if (const E *typed = std::any_cast<E>(&event))
                handler(*typed);
        });
    }

private:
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
