#pragma once

#include "core/database/base/base_dao.h"
#include "core/database/tb_recycle/recycle.h"

// Table access of tb_recycle.
class RecycleDao final : public BaseDao<Recycle>
{
public:
    RecycleDao()
        : BaseDao<Recycle>("tb_recycle")
    {}

    // Entries with updateTime >= since, newest deletion first.
    QList<Recycle> queryList(DbConnection &db, qint64 since) const;
    // Entries with updateTime < limit.
    QList<Recycle> getExpiredList(DbConnection &db, qint64 limit) const;
};
