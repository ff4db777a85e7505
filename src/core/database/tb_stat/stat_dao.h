#pragma once

#include "core/database/base/base_dao.h"
#include "core/database/tb_stat/stat.h"

class StatDao final : public BaseDao<Stat>
{
public:
    StatDao()
        : BaseDao<Stat>("tb_stat")
    {}

    // Every row of that day, all devices.
    QList<Stat> queryByDate(DbConnection &db, qint64 day) const;
    // Rows with from <= date <= to, by date.
    QList<Stat> queryList(DbConnection &db, qint64 from, qint64 to) const;
    // The latest row dated on or before day (the newest write first among equal dates).
    std::optional<Stat> queryLastDateNewlyStat(DbConnection &db, qint64 day) const;
    // The chapter count sums of the whole library.
    WordTotalBean queryWordCount(DbConnection &db) const;
    qint64 queryChapterCount(DbConnection &db) const;
    qint64 queryBookCount(DbConnection &db) const;
};
