#pragma once

#include "core/database/base/base_dao.h"
#include "core/database/tb_volume/volume.h"

class VolumeDao final : public BaseDao<Volume>
{
public:
    VolumeDao()
        : BaseDao<Volume>("tb_volume")
    {}

    // The book's volumes by seq, then createTime.
    QList<Volume> queryListByBookId(DbConnection &db, const QString &bookId) const;
    // Over the whole table, tombstones included; 0 when empty.
    qint64 queryMaxSeq(DbConnection &db) const;
    // At most 200 volumes (of the book when set) whose name matches "%key%".
    QList<Volume> searchKey(DbConnection &db, const std::optional<QString> &bookId,
                            const QString &key) const;
};
