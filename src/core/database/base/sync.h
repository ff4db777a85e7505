#pragma once

#include "core/database/base/record_io.h"

#include <QString>

// One marker entry of one row: what the service is told about every row of a synced table.
struct Sync
{
    QString id;
    QString sync;
    qint64 updateTime = 0;

    template <typename Self, typename V> static void jsonFields(Self &self, V &&visit)
    {
        visit("id", self.id);
        visit("sync", self.sync);
        visit("updateTime", self.updateTime);
    }

    bool operator==(const Sync &) const = default;
    ordered_json toJson() const { return RecordIo::toJson(*this); }
    // A value of the wrong type is an error (absent or null reads as "" or 0).
    static Sync fromJson(const ordered_json &map) { return RecordIo::fromJson<Sync>(map); }
};
