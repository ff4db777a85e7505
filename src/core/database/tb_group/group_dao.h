#pragma once

#include "core/database/base/base_dao.h"
#include "core/database/tb_group/group.h"

// Table access of tb_group.
class GroupDao final : public BaseDao<Group>
{
public:
    GroupDao()
        : BaseDao<Group>("tb_group")
    {}

    // Every group by seq, then createTime.
    QList<Group> queryAll(DbConnection &db) const;
    qint64 queryMaxSeq(DbConnection &db) const;
};
