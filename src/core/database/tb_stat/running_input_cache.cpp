#include "core/database/tb_stat/running_input_cache.h"

QHash<QString, qint64> &RunningInputCache::values()
{
    static QHash<QString, qint64> cache;
    return cache;
}

std::optional<qint64> RunningInputCache::value(const QString &key)
{
    const auto found = values().constFind(key);
    if (found == values().constEnd())
        return std::nullopt;
    return found.value();
}

void RunningInputCache::remember(const QString &key, qint64 value)
{
    values().insert(key, value);
}

void RunningInputCache::clear()
{
    values().clear();
}
