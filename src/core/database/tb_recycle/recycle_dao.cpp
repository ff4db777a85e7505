#include "core/database/tb_recycle/recycle_dao.h"

QList<Recycle> RecycleDao::queryList(DbConnection &db, qint64 since) const
{
    return BaseDao::queryList(
        db, selectSql() + " WHERE updateTime >= ? AND " QV_LIVE " ORDER BY updateTime DESC", since);
}

QList<Recycle> RecycleDao::getExpiredList(DbConnection &db, qint64 limit) const
{
    return BaseDao::queryList(db, selectSql() + " WHERE updateTime < ? AND " QV_LIVE, limit);
}
