#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <memory>

// Fires once; what nextEmission awaits.
class EmissionWaiter final : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void fired();
};

// Waits for the next emission of a signal that may fire many times in a row. Awaiting the
// signal itself queues one resumption per emission, and the second one finds the awaiter gone.
template <typename Sender, typename Signal>
QCoro::Task<> nextEmission(Sender *sender, Signal signal)
{
    EmissionWaiter waiter;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(sender, signal, &waiter, [&waiter, connection] {
        QObject::disconnect(*connection);
        Q_EMIT waiter.fired();
    });
    co_await qCoro(&waiter, &EmissionWaiter::fired);
}
