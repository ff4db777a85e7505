#include "core/beans/sync_table_data.h"

#include "core/beans/sync_lists.h"

namespace {
template <typename T> QList<T> readList(const ordered_json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_array())
        throw DbError(QStringLiteral("type error: \"%1\" is not a list").arg(QLatin1String(key)));
    QList<T> rows;
    rows.reserve(qsizetype(it->size()));
    for (const ordered_json &row : *it) {
        if (!row.is_object())
            throw DbError(
                QStringLiteral("type error: a row of \"%1\" is not a map").arg(QLatin1String(key)));
        rows.append(T::fromJson(row));
    }
    return rows;
}
} // namespace

ordered_json SyncTableData::toJson() const
{
    return SyncLists::toJson(*this);
}

void SyncTableData::writeJson(JsonTextWriter &out) const
{
    SyncLists::writeJson(out, *this);
}

SyncTableData SyncTableData::fromJson(const ordered_json &map)
{
    if (!map.is_object())
        throw DbError(QStringLiteral("type error: the sync data is not a map"));
    SyncTableData data;
    lists(data, [&map](const char *key, auto &rows) {
        rows = readList<typename std::decay_t<decltype(rows)>::value_type>(map, key);
    });
    return data;
}

qsizetype SyncTableData::rowCount() const
{
    return groups.size() + books.size() + volumes.size() + articles.size() + recycles.size() +
           stats.size();
}
