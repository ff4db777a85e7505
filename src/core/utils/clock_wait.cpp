#include "core/utils/clock_wait.h"

#include "core/utils/clock.h"

#include <QCoroSignal>

QCoro::Task<> clockWait(qint64 ms)
{
    ClockWaiter waiter;
    const auto timer =
        Clock::current().start(ms, false, &waiter, [&waiter] { Q_EMIT waiter.fired(); });
    co_await qCoro(&waiter, &ClockWaiter::fired);
}
