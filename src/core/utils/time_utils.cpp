#include "core/utils/time_utils.h"

#include "core/utils/clock.h"

#include <QDateTime>

qint64 TimeUtils::now()
{
    return Clock::current().nowMs();
}

qint64 TimeUtils::today()
{
    return dayStart(now());
}

qint64 TimeUtils::dayStart(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).date().startOfDay().toMSecsSinceEpoch();
}
