#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

class QObject;

// A running timer started through a Clock. Destroying the handle stops the timer.
class ClockTimer
{
public:
    virtual ~ClockTimer() = default;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// The application's one source of "now" and of timers whose delays are rules of the system
// (throttles, debounces, sync timers, snapshot intervals). Tests install a fake clock and move
// time forward instead of sleeping.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual qint64 nowMs() const = 0;

    // Calls onTimeout after intervalMs on the current thread's event loop, once or every
    // interval. The callback never runs after context has been destroyed.
    virtual std::unique_ptr<ClockTimer> start(qint64 intervalMs, bool repeat,
                                              const QObject *context,
                                              std::function<void()> onTimeout) = 0;

    static Clock &current();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void setCurrent(Clock *clock);
};

class SystemClock final : public Clock
{
public:
    qint64 nowMs() const override;
    std::unique_ptr<ClockTimer> start(qint64 intervalMs, bool repeat, const QObject *context,
                                      std::function<void()> onTimeout) override;
};
