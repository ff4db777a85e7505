#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_book/book.h"
#include "core/database/tb_group/group.h"
#include "core/database/tb_recycle/recycle.h"
#include "core/database/tb_stat/stat.h"
#include "core/database/tb_volume/volume.h"

#include <QList>

// Rows of the six synced tables, each in its record's own JSON form: the pending rows a run
// sends, or the rows the service tells this device to add, update or delete.
struct SyncTableData
{
    QList<Group> groups;
    QList<Book> books;
    QList<Volume> volumes;
    QList<Article> articles;
    QList<Recycle> recycles;
    QList<Stat> stats;

    ordered_json toJson() const;
    // Every one of the six keys must hold a list (empty is fine) and every row must read with
    // its record's reader; anything else throws DbError. Unknown keys are ignored.
    static SyncTableData fromJson(const ordered_json &map);

    qsizetype rowCount() const;
};
