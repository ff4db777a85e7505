#pragma once

#include "core/database/tb_stat/stat.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

class DbConnection;

// Daily writing statistics: one row per day and device, written for this device only.
class StatHelper final
{
public:
    StatHelper() = delete;

    // A save's change of words and symbols above this, or below -kMaxDrop, counts as zero.
    static constexpr qint64 kMaxRise = 30;
    static constexpr qint64 kMaxDrop = 10;

    // Store side: writes today's row of deviceId (see recordToday below).
    static void recordToday(DbConnection &db, qint64 txtInput, qint64 allInput, qint64 writeMs,
                            qint64 idleMs, const QString &deviceId, qint64 now);

    // Creates or updates today's row of this device: the library's current chapter totals,
    // the inputs added (the sums never below 0) and the durations added (negative ones count
    // as 0). A call that changes nothing writes nothing.
    static QCoro::Task<> recordToday(qint64 txtInput, qint64 allInput, qint64 writeMs,
                                     qint64 idleMs);

    // The key of an article's running input of the day: "articleToadyInput_" + day + "_" + id.
    static QString runningInputKey(qint64 day, const QString &articleId);
    // The running-input rule: the new running total, or none when it would go below 0.
    static std::optional<qint64> addRunningInput(qint64 stored, qint64 delta);
    // Adds delta to the article's running input of today unless that would go below 0.
    static bool hasInputTodayByArticle(const QString &articleId, qint64 delta);

    // This device's rows with from <= date <= to, by date.
    static QCoro::Task<QList<Stat>> queryCurDeviceStat(qint64 from, qint64 to);
    static QCoro::Task<StatBean> queryWordStat(Days days);
    static StatBean queryWordStat(DbConnection &db, Days days, bool onlyText, qint64 today);
    static QCoro::Task<qint64> queryWordCount();
    static QCoro::Task<qint64> queryChapterCount();
    static QCoro::Task<qint64> queryBookCount();
};
