#include "core/database/tb_book/book_dao.h"

QList<Book> BookDao::queryAll(DbConnection &db) const
{
    return queryList(db, selectSql() + " WHERE " QV_LIVE " ORDER BY seq ASC, createTime ASC");
}

qint64 BookDao::queryMaxSeq(DbConnection &db) const
{
    return queryInt(db, "SELECT MAX(seq) FROM tb_book");
}
