#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class ClockTimer;

// Keyed throttle and debounce on the application clock. UI thread only.
class DebounceUtils
{
public:
    // True when the last accepted call with this key was at least 1000 ms ago (or never, or
    // "later" than now: the clock was set back); only an accepted call records the time.
    static bool check(const QString &key);

    // Restarts the key's timer; when it fires the key is forgotten and action runs.
    static void delay(const QString &key, std::function<void()> action, qint64 durationMs);

    // Drops the key's pending action, if any.
    static void cancel(const QString &key);
    static bool isPending(const QString &key);

    // Tests only: forgets every throttle time and drops every pending action, so a test
    // does not inherit the keys an earlier one in the same process used.
    static void clearForTesting();

    static constexpr qint64 throttleMs = 1000;
};
