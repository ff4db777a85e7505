#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_book/book.h"
#include "core/database/tb_group/group.h"
#include "core/database/tb_recycle/recycle.h"
#include "core/database/tb_stat/stat.h"
#include "core/database/tb_volume/volume.h"

#include <QList>

class JsonTextWriter;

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

    // The six lists under their keys, in the order of the JSON form.
    template <typename Self, typename V> static void lists(Self &self, V &&visit)
    {
        visit("groups", self.groups);
        visit("books", self.books);
        visit("volumes", self.volumes);
        visit("articles", self.articles);
        visit("recycles", self.recycles);
        visit("stats", self.stats);
    }

    ordered_json toJson() const;
    // toJson() as compact text, appended to the writer's output.
    void writeJson(JsonTextWriter &out) const;
    // Every one of the six keys must hold a list (empty is fine) and every row must read with
    // its record's reader; anything else throws DbError. Unknown keys are ignored.
    static SyncTableData fromJson(const ordered_json &map);

    qsizetype rowCount() const;
};
