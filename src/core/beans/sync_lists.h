#pragma once

#include "core/database/base/record_io.h"
#include "core/utils/json_text_writer.h"

// The JSON form of a holder of record lists (SyncTableData, Syncs): an object with one list
// per key, in the order the holder's lists() visits them. The tree and the text are made from
// the same visit, so they cannot drift apart.
namespace SyncLists {

template <typename T> ordered_json toJson(const T &holder)
{
    ordered_json out = ordered_json::object();
    T::lists(holder, [&out](const char *key, const auto &rows) {
        ordered_json list = ordered_json::array();
        for (const auto &row : rows)
            list.push_back(RecordIo::toJson(row));
        out[key] = std::move(list);
    });
    return out;
}

template <typename T> void writeJson(JsonTextWriter &out, const T &holder)
{
    out.beginObject();
    T::lists(holder, [&out](const char *key, const auto &rows) {
        out.key(key);
        out.beginArray();
        for (const auto &row : rows)
            RecordIo::writeJson(out, row);
        out.endArray();
    });
    out.endObject();
}

} // namespace SyncLists
