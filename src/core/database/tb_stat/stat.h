#pragma once

#include "core/database/base/base.h"
#include "core/database/base/record_io.h"
#include "core/database/tb_stat/qv_spot.h"

#include <QList>

// One day of writing on one device (tb_stat).
struct Stat final : Base
{
    // The day: its local midnight in milliseconds since the epoch.
    qint64 date = 0;
    // The library's chapter totals when the row was last written.
    qint64 wordsTxtTotal = 0;
    qint64 wordsAllTotal = 0;
    // Net words written that day on that device, never below 0.
    qint64 wordsTxtInput = 0;
    qint64 wordsAllInput = 0;
    QString deviceId;
    qint64 writeDuration = 0;
    qint64 idleDuration = 0;

    template <typename Self, typename V> static void columns(Self &self, V &&visit)
    {
        baseFields(self, visit);
        visit("date", self.date);
        visit("wordsTxtTotal", self.wordsTxtTotal);
        visit("wordsAllTotal", self.wordsAllTotal);
        visit("wordsTxtInput", self.wordsTxtInput);
        visit("wordsAllInput", self.wordsAllInput);
        visit("deviceId", self.deviceId);
        visit("writeDuration", self.writeDuration);
        visit("idleDuration", self.idleDuration);
    }
    template <typename Self, typename V> static void jsonFields(Self &self, V &&visit)
    {
        columns(self, visit);
    }

    bool operator==(const Stat &) const = default;
    ordered_json toJson() const { return RecordIo::toJson(*this); }
    static Stat fromJson(const ordered_json &map) { return RecordIo::fromJson<Stat>(map); }
};

// The two chapter count sums of the library (tombstones left out).
struct WordTotalBean
{
    qint64 wordAll = 0;
    qint64 wordText = 0;
    bool operator==(const WordTotalBean &) const = default;
};

struct StatBean
{
    QList<QvSpot> totalSpots;
    QList<QvSpot> inputSpots;
    QList<QvSpot> bookSpots;
};

// The period of the statistics page.
enum class Days { day7, day30, day100 };

inline int daysCount(Days days)
{
    switch (days) {
    case Days::day7:
        return 7;
    case Days::day30:
        return 30;
    case Days::day100:
        return 100;
    }
    return 7;
}
