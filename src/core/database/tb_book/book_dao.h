#pragma once

#include "core/database/base/base_dao.h"
#include "core/database/tb_book/book.h"

// Table access of tb_book, with the shelf's grouped counts and the book search.
class BookDao final : public BaseDao<Book>
{
public:
    BookDao()
        : BaseDao<Book>("tb_book")
    {}

    // Every book by seq, then createTime; counts not filled.
    QList<Book> queryAll(DbConnection &db) const;
    // The books whose groupId equals it, by seq, then createTime, counts filled.
    QList<Book> queryListByGroupId(DbConnection &db, const QString &groupId, bool onlyText) const;
    // Fills volumeCount, chapterCount and wordsNum (wordsNumText when onlyText, else
    // wordsNumAll) from two grouped queries over the whole list; a book without rows keeps 0.
    void fillCounts(DbConnection &db, QList<Book> &books, bool onlyText) const;
    qint64 queryMaxSeq(DbConnection &db) const;
    // At most 200 books whose name or author matches the LIKE pattern "%key%".
    QList<Book> searchKey(DbConnection &db, const QString &key) const;
};
