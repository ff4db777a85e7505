#include "core/database/tb_volume/volume_dao.h"

QList<Volume> VolumeDao::queryListByBookId(DbConnection &db, const QString &bookId) const
{
    return queryList(
        db, selectSql() + " WHERE bookId = ? AND " QV_LIVE " ORDER BY seq ASC, createTime ASC",
        bookId);
}

qint64 VolumeDao::queryMaxSeq(DbConnection &db) const
{
    return queryInt(db, "SELECT MAX(seq) FROM tb_volume");
}

QList<Volume> VolumeDao::searchKey(DbConnection &db, const std::optional<QString> &bookId,
                                   const QString &key) const
{
    const QString pattern = QStringLiteral("%") + key + QStringLiteral("%");
    if (bookId) {
        return queryList(db,
                         selectSql() + " WHERE bookId = ? AND name LIKE ? AND " QV_LIVE
                                       " ORDER BY bookId ASC, seq ASC, createTime ASC LIMIT 200",
                         *bookId, pattern);
    }
    return queryList(db,
                     selectSql() + " WHERE name LIKE ? AND " QV_LIVE
                                   " ORDER BY bookId ASC, seq ASC, createTime ASC LIMIT 200",
                     pattern);
}
