#include "core/utils/clock.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <atomic>

namespace {

class QtClockTimer final : public ClockTimer
{
public:
    QtClockTimer(qint64 intervalMs, bool repeat, const QObject *context,
                 std::function<void()> onTimeout)
        : m_timer(new QTimer)
    {
        m_timer->setSingleShot(!repeat);
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(static_cast<int>(qBound<qint64>(0, intervalMs, qint64(INT_MAX))));
        QObject::connect(m_timer, &QTimer::timeout, context ? context : m_timer,
                         [fn = std::move(onTimeout)] { fn(); });
        m_timer->start();
    }
    // A handle may be dropped from inside its own callback: the QTimer goes later, so the
    // running callback is never destroyed under its feet.
    ~QtClockTimer() override
    {
        m_timer->stop();
        m_timer->deleteLater();
    }
    void stop() override { m_timer->stop(); }
    bool isActive() const override { return m_timer->isActive(); }

private:
    QTimer *m_timer;
};

SystemClock g_systemClock;
std::atomic<Clock *> g_current{nullptr};

} // namespace

Clock &Clock::current()
{
    Clock *clock = g_current.load(std::memory_order_acquire);
    return clock ? *clock : g_systemClock;
}

void Clock::setCurrent(Clock *clock)
{
    g_current.store(clock, std::memory_order_release);
}

qint64 SystemClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

std::unique_ptr<ClockTimer> SystemClock::start(qint64 intervalMs, bool repeat,
                                               const QObject *context,
                                               std::function<void()> onTimeout)
{
    return std::make_unique<QtClockTimer>(intervalMs, repeat, context, std::move(onTimeout));
}
