#include "core/utils/debounce_utils.h"

#include "core/utils/clock.h"

#include <QCoreApplication>
#include <unordered_map>

namespace {

QHash<QString, qint64> &lastTimeMap()
{
    static QHash<QString, qint64> map;
    return map;
}

std::unordered_map<QString, std::unique_ptr<ClockTimer>> &timerMap()
{
    static std::unordered_map<QString, std::unique_ptr<ClockTimer>> map;
    return map;
}

} // namespace

bool DebounceUtils::check(const QString &key)
{
    const qint64 now = Clock::current().nowMs();
    auto &map = lastTimeMap();
    const auto it = map.constFind(key);
    // A last time after now means the clock was set back; the throttle starts afresh.
    if (it != map.cend() && now >= it.value() && now - it.value() < throttleMs)
        return false;
    map.insert(key, now);
    return true;
}

void DebounceUtils::delay(const QString &key, std::function<void()> action, qint64 durationMs)
{
    auto &timers = timerMap();
    timers.erase(key);
    timers[key] = Clock::current().start(durationMs, false, QCoreApplication::instance(),
                                         [key, action = std::move(action)] {
                                             // Forget the key before running, so the action
                                             // may schedule the same key again.
                                             auto node = timerMap().extract(key);
                                             action();
                                         });
}

void DebounceUtils::cancel(const QString &key)
{
    timerMap().erase(key);
}

bool DebounceUtils::isPending(const QString &key)
{
    return timerMap().count(key) > 0;
}

void DebounceUtils::clearForTesting()
{
    lastTimeMap().clear();
    timerMap().clear();
}
