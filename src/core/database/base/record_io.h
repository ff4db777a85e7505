#pragma once

#include "core/database/base/db_connection.h"
#include "core/database/base/db_error.h"
#include "core/utils/json_text_writer.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <string>

using ordered_json = nlohmann::ordered_json;

// Conversions shared by every record. A record lists its fields twice, through two visitors:
// `columns` in the table's column order (rows) and `jsonFields` in the order of its JSON form.
// Both forms carry the same names and values.
namespace RecordIo {

inline QString toQString(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

inline std::string toStd(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

[[noreturn]] inline void typeError(const char *key, const char *wanted)
{
    throw DbError(QStringLiteral("type error: \"%1\" is not %2")
                      .arg(QString::fromUtf8(key), QString::fromUtf8(wanted)));
}

// An absent or null text reads as ""; any other type than a text is an error.
inline QString readStr(const ordered_json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return QString();
    if (!it->is_string())
        typeError(key, "a text");
    return toQString(it->get_ref<const std::string &>());
}

// An absent or null integer reads as 0; any other type than an integer is an error.
inline qint64 readInt(const ordered_json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return 0;
    if (it->is_number_integer())
        return it->get<qint64>();
    typeError(key, "an integer");
}

struct JsonWriter
{
    ordered_json &out;
    void operator()(const char *key, const QString &value) { out[key] = toStd(value); }
    void operator()(const char *key, qint64 value) { out[key] = value; }
};

// The same pairs as JsonWriter, written straight as text.
struct JsonTextFields
{
    JsonTextWriter &out;
    template <typename T> void operator()(const char *key, const T &value)
    {
        out.key(key);
        out.value(value);
    }
};

struct JsonReader
{
    const ordered_json &in;
    void operator()(const char *key, QString &value) { value = readStr(in, key); }
    void operator()(const char *key, qint64 &value) { value = readInt(in, key); }
};

// Reads the columns of a row selected in the record's column order, from firstColumn on.
// NULL reads as "" or 0; a value of the wrong type is an error.
struct RowReader
{
    const DbStatement &row;
    int column = 0;
    void operator()(const char *key, QString &value)
    {
        const int type = row.columnType(column);
        if (type == 5 /* SQLITE_NULL */)
            value = QString();
        else if (type == 3 /* SQLITE_TEXT */)
            value = row.text(column);
        else
            typeError(key, "a text");
        ++column;
    }
    void operator()(const char *key, qint64 &value)
    {
        const int type = row.columnType(column);
        if (type == 5)
            value = 0;
        else if (type == 1 /* SQLITE_INTEGER */)
            value = row.int64(column);
        else
            typeError(key, "an integer");
        ++column;
    }
};

struct RowBinder
{
    DbStatement &statement;
    int index = 1;
    void operator()(const char *, const QString &value) { statement.bind(index++, value); }
    void operator()(const char *, qint64 value) { statement.bind(index++, value); }
};

struct NameCollector
{
    QStringList &names;
    template <typename T> void operator()(const char *key, const T &)
    {
        names.append(QString::fromUtf8(key));
    }
};

template <typename T> ordered_json toJson(const T &record)
{
    ordered_json out = ordered_json::object();
    T::jsonFields(record, JsonWriter{out});
    return out;
}

// toJson(record) as text, without the tree.
template <typename T> void writeJson(JsonTextWriter &out, const T &record)
{
    out.beginObject();
    T::jsonFields(record, JsonTextFields{out});
    out.endObject();
}

template <typename T> T fromJson(const ordered_json &map)
{
    if (!map.is_object() && !map.is_null())
        throw DbError(QStringLiteral("type error: a record is not a map"));
    T record;
    if (map.is_object())
        T::jsonFields(record, JsonReader{map});
    return record;
}

template <typename T> T fromRow(const DbStatement &row, int firstColumn = 0)
{
    T record;
    T::columns(record, RowReader{row, firstColumn});
    return record;
}

template <typename T> QStringList columnNames()
{
    QStringList names;
    T record;
    T::columns(record, NameCollector{names});
    return names;
}

// Binds every column in column order, from parameter firstIndex on; the next free index.
template <typename T> int bindColumns(DbStatement &statement, const T &record, int firstIndex = 1)
{
    RowBinder binder{statement, firstIndex};
    T::columns(record, binder);
    return binder.index;
}

} // namespace RecordIo
