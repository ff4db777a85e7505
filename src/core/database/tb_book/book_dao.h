#pragma once

#include "core/database/base/base_dao.h"
#include "core/database/tb_book/book.h"

// Table access of tb_book. The shelf's grouped queries and search join it later.
class BookDao final : public BaseDao<Book>
{
public:
    BookDao()
        : BaseDao<Book>("tb_book")
    {}

    // Every book by seq, then createTime; counts not filled.
    QList<Book> queryAll(DbConnection &db) const;
    qint64 queryMaxSeq(DbConnection &db) const;
};
