#include "core/database/tb_group/group_dao.h"

QList<Group> GroupDao::queryAll(DbConnection &db) const
{
    return queryList(db, selectSql() + " WHERE " QV_LIVE " ORDER BY seq ASC, createTime ASC");
}

qint64 GroupDao::queryMaxSeq(DbConnection &db) const
{
    return queryInt(db, "SELECT MAX(seq) FROM tb_group");
}
