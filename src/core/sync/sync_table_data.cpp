#include "core/sync/sync_table_data.h"

namespace {
template <typename T> ordered_json listJson(const QList<T> &rows)
{
    ordered_json list = ordered_json::array();
    for (const T &row : rows)
        list.push_back(row.toJson());
    return list;
}

template <typename T> QList<T> readList(const ordered_json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_array())
        throw DbError(QStringLiteral("type error: \"%1\" is not a list").arg(QLatin1String(key)));
    QList<T> rows;
    rows.reserve(qsizetype(it->size()));
    for (const ordered_json &row : *it) {
        if (!row.is_object())
            throw DbError(QStringLiteral("type error: a row of \"%1\" is not a map")
                              .arg(QLatin1String(key)));
        rows.append(T::fromJson(row));
    }
    return rows;
}
} // namespace

ordered_json SyncTableData::toJson() const
{
    ordered_json out = ordered_json::object();
    out["groups"] = listJson(groups);
    out["books"] = listJson(books);
    out["volumes"] = listJson(volumes);
    out["articles"] = listJson(articles);
    out["recycles"] = listJson(recycles);
    out["stats"] = listJson(stats);
    return out;
}

SyncTableData SyncTableData::fromJson(const ordered_json &map)
{
    if (!map.is_object())
        throw DbError(QStringLiteral("type error: the sync data is not a map"));
    SyncTableData data;
    data.groups = readList<Group>(map, "groups");
    data.books = readList<Book>(map, "books");
    data.volumes = readList<Volume>(map, "volumes");
    data.articles = readList<Article>(map, "articles");
    data.recycles = readList<Recycle>(map, "recycles");
    data.stats = readList<Stat>(map, "stats");
    return data;
}

qsizetype SyncTableData::rowCount() const
{
    return groups.size() + books.size() + volumes.size() + articles.size() + recycles.size() +
           stats.size();
}
