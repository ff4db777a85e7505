#pragma once

#include <QCoroTask>
#include <QObject>

// Fires once when a clock timer is due; the awaitable behind clockWait.
class ClockWaiter final : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void fired();
};

// Waits ms on the application clock (Clock::current()), so the sync engine's and its dialogs'
// delays are moved by a test's fake clock instead of being slept through.
QCoro::Task<> clockWait(qint64 ms);
