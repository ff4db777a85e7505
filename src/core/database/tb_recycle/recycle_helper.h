#pragma once

#include "core/database/tb_article/article.h"

#include <QString>

class DbConnection;

// The recycle bin's operations. Only the store side that article deletion needs lives here
// so far; the page's operations (list, recovery, purge) build on it.
class RecycleHelper final
{
public:
    RecycleHelper() = delete;

    // Store side: a new entry copied from the article (name, text, type, counts) with the
    // book's name; inserted with marker "add" and createTime = updateTime = now.
    static void insert(DbConnection &db, const Article &article, const QString &bookName,
                       qint64 now);
};
