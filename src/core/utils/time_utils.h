#pragma once

#include <QtGlobal>

// Times are milliseconds since the Unix epoch; a day is the local midnight that begins it.
class TimeUtils
{
public:
    // The application clock's current time (Clock::current()).
    static qint64 now();
    // The local midnight that begins the current local day.
    static qint64 today();
    // The local midnight that begins the local day holding ms.
    static qint64 dayStart(qint64 ms);
};
