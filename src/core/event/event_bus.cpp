#include "core/event/event_bus.h"

#include <QCoreApplication>

void EventSubscription::cancel()
{
    if (m_state)
        m_state->active = false;
}

bool EventSubscription::isActive() const
{
    return m_state && m_state->isLive();
}

EventSubscription EventBus::on(const QObject *owner, Handler handler)
{
    auto state = std::make_shared<EventSubscription::State>();
    state->owner = owner;
    state->hasOwner = owner != nullptr;
    state->handler = std::move(handler);
    QMutexLocker lock(&m_lock);
    // Forget listeners that are gone, so the list does not grow over a long session.
    std::erase_if(m_listeners, [](const auto &s) { return !s->isLive(); });
    m_listeners.push_back(state);
    return EventSubscription(state);
}

void EventBus::fireAny(std::shared_ptr<const std::any> event)
{
    std::vector<std::shared_ptr<EventSubscription::State>> receivers;
    {
        QMutexLocker lock(&m_lock);
        receivers = m_listeners;
    }
    QMetaObject::invokeMethod(
        this,
        [receivers = std::move(receivers), event = std::move(event)] {
            for (const auto &listener : receivers) {
                if (!listener->isLive())
                    continue;
                listener->handler(*event);
            }
        },
        Qt::QueuedConnection);
}

EventBus &EventBusUtils::eventBus()
{
    static EventBus *bus = [] {
        auto *created = new EventBus;
        if (QCoreApplication::instance())
            created->moveToThread(QCoreApplication::instance()->thread());
        return created;
    }();
    return *bus;
}
