#pragma once

#include "core/database/base/db_connection.h"
#include "core/database/base/record_io.h"
#include "core/database/base/sync.h"

#include <QList>
#include <QString>
#include <optional>

// SQL condition that leaves tombstones out. A NULL marker counts as "" (in step), so the row
// stays visible; "sync != 'del'" would hide it.
#define QV_LIVE "(sync IS NOT 'del')"

// The updateTime a local write gives a row, with now bound to its one parameter: the larger of
// now and the stored value plus one. Two writes in one millisecond still differ, and the push
// rule that clears a marker only while updateTime equals what was sent keeps the later one
// pending.
#define QV_NEXT_UPDATE_TIME "MAX(?, IFNULL(updateTime, 0) + 1)"

// Reads the first column of the current row as an integer: a text holding digits gives its
// number, NULL gives 0.
qint64 readIntColumn(const DbStatement &row, int column = 0);

// Generic access to one table. Every operation runs on the store thread with the connection
// it is given (inside a store job, see AppDb::run); every value is a bound parameter.
template <typename T> class BaseDao
{
public:
    using Record = T;

    explicit BaseDao(const char *tableName)
        : m_table(QString::fromLatin1(tableName))
    {
        const QStringList names = RecordIo::columnNames<T>();
        m_columns = names.join(QStringLiteral(", "));
        QStringList marks;
        QStringList sets;
        QStringList changeSets;
        for (const QString &name : names) {
            marks.append(QStringLiteral("?"));
            sets.append(name + QStringLiteral(" = ?"));
            if (name != QLatin1String("id") && name != QLatin1String("sync") &&
                name != QLatin1String("updateTime"))
                changeSets.append(name + QStringLiteral(" = ?"));
        }
        m_selectSql =
            (QStringLiteral("SELECT ") + m_columns + QStringLiteral(" FROM ") + m_table).toUtf8();
        m_insertSql =
            (QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + m_columns +
             QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"))
                .toUtf8();
        m_updateSql = (QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") +
                       sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE id = ?"))
                          .toUtf8();
        // The change rule decided on the stored row: "" (or NULL) becomes "update", every
        // other marker stays, so a stale copy cannot put "add" back on a row that was pushed
        // meanwhile. A tombstone is never written: the row is gone for its screens.
        m_changeSql = (QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") +
                       changeSets.join(QStringLiteral(", ")) + QStringLiteral(", updateTime = ") +
                       QLatin1String(QV_NEXT_UPDATE_TIME) +
                       QStringLiteral(", sync = CASE WHEN IFNULL(sync, '') = '' "
                                      "THEN 'update' ELSE sync END WHERE id = ? AND ") +
                       QLatin1String(QV_LIVE) + QStringLiteral(" RETURNING sync, updateTime"))
                          .toUtf8();
        m_removeAddedSql = (QStringLiteral("DELETE FROM ") + m_table +
                            QStringLiteral(" WHERE id = ? AND sync = 'add'"))
                               .toUtf8();
        m_markDeletedSql = (QStringLiteral("UPDATE ") + m_table +
                            QStringLiteral(" SET sync = 'del', updateTime = ") +
                            QLatin1String(QV_NEXT_UPDATE_TIME) + QStringLiteral(" WHERE id = ?"))
                               .toUtf8();
    }
    virtual ~BaseDao() = default;

    const QString &tbName() const { return m_table; }
    // The columns in table order, joined for a SELECT list.
    const QString &columnList() const { return m_columns; }

    ordered_json toJson(const T &row) const { return RecordIo::toJson(row); }
    T fromJson(const ordered_json &map) const { return RecordIo::fromJson<T>(map); }
    QList<T> fromJsonArray(const ordered_json &rows) const
    {
        QList<T> records;
        if (!rows.is_array())
            throw DbError(QStringLiteral("type error: rows are not a list"));
        for (const auto &row : rows)
            records.append(fromJson(row));
        return records;
    }

    // The row with that id, tombstones included (sync and the delete rule need them).
    std::optional<T> query(DbConnection &db, const QString &id) const
    {
        return queryOne(db, m_selectSql + " WHERE id = ?", id);
    }
    // The row with that id as its screens see it: a tombstone is missing.
    std::optional<T> queryLive(DbConnection &db, const QString &id) const
    {
        return queryOne(db, m_selectSql + " WHERE id = ? AND " QV_LIVE, id);
    }

    // No conflict clause: an id that exists already fails with the constraint error.
    void insert(DbConnection &db, const T &row) const
    {
        DbStatement statement = db.prepare(m_insertSql);
        RecordIo::bindColumns(statement, row);
        statement.exec();
    }

    std::optional<T> insertAndQuery(DbConnection &db, const T &row) const
    {
        insert(db, row);
        return query(db, row.id);
    }

    // Writes every column of the row with row.id exactly as given; true when a row changed.
    bool update(DbConnection &db, const T &row) const
    {
        DbStatement statement = db.prepare(m_updateSql);
        const int next = RecordIo::bindColumns(statement, row);
        statement.bind(next, row.id);
        return statement.exec() > 0;
    }

    // The change rule: writes the row's fields with the next updateTime and the marker decided
    // from the stored row. On success row.sync and row.updateTime hold what was stored; false
    // when the row is gone (missing or a tombstone), and nothing is written.
    bool change(DbConnection &db, T &row, qint64 now) const
    {
        DbStatement statement = db.prepare(m_changeSql);
        T copy = row;
        int index = 1;
        struct Binder
        {
            DbStatement &statement;
            int &index;
            void operator()(const char *key, const QString &value)
            {
                if (qstrcmp(key, "id") != 0 && qstrcmp(key, "sync") != 0)
                    statement.bind(index++, value);
            }
            void operator()(const char *key, qint64 value)
            {
                if (qstrcmp(key, "updateTime") != 0)
                    statement.bind(index++, value);
            }
        };
        T::columns(copy, Binder{statement, index});
        statement.bind(index++, now);
        statement.bind(index++, row.id);
        if (!statement.step())
            return false;
        row.sync = statement.text(0);
        row.updateTime = statement.int64(1);
        statement.exec();
        return true;
    }

    // Applies mutate to the row as stored and writes it with the change rule, unless nothing
    // differs: the caller's other fields, possibly stale, are never written. Returns the row as
    // stored afterwards; none when the row is gone (missing or a tombstone).
    template <typename F>
    std::optional<T> changeStored(DbConnection &db, const QString &id, F &&mutate, qint64 now) const
    {
        std::optional<T> stored = queryLive(db, id);
        if (!stored)
            return std::nullopt;
        T next = *stored;
        std::forward<F>(mutate)(next);
        next.id = stored->id;
        if (next == *stored)
            return stored;
        if (!change(db, next, now))
            return std::nullopt;
        return next;
    }

    // Removes the row outright while it was never pushed ("add"), else makes it a tombstone
    // (marker "del", the next updateTime). Decided on the stored row, without reading it out.
    void removeOrMarkDeleted(DbConnection &db, const QString &id, qint64 now) const
    {
        DbStatement remove = db.prepare(m_removeAddedSql);
        remove.bind(1, id);
        if (remove.exec() > 0)
            return;
        DbStatement mark = db.prepare(m_markDeletedSql);
        mark.bind(1, now).bind(2, id);
        mark.exec();
    }

    // Removes the row outright (no tombstone).
    void remove(DbConnection &db, const T &row) const { removeById(db, row.id); }
    void removeById(DbConnection &db, const QString &id) const
    {
        DbStatement statement = db.prepare(
            (QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE id = ?")).toUtf8());
        statement.bind(1, id);
        statement.exec();
    }

    // Clears the marker of a pushed row, but only while its updateTime still equals the value
    // that was pushed: a change made during the push stays pending. True when cleared.
    bool resetSync(DbConnection &db, const QString &id, qint64 pushedUpdateTime) const
    {
        DbStatement statement = db.prepare((QStringLiteral("UPDATE ") + m_table +
                                            QStringLiteral(" SET sync = '' WHERE id = ? AND "
                                                           "updateTime = ?"))
                                               .toUtf8());
        statement.bind(1, id).bind(2, pushedUpdateTime);
        return statement.exec() > 0;
    }

    // id, marker and updateTime of every row, tombstones included.
    QList<Sync> querySyncs(DbConnection &db) const
    {
        DbStatement statement = db.prepare((QStringLiteral("SELECT id, IFNULL(sync, ''), "
                                                           "updateTime FROM ") +
                                            m_table)
                                               .toUtf8());
        QList<Sync> syncs;
        while (statement.step()) {
            Sync entry;
            RecordIo::RowReader reader{statement, 0};
            reader("id", entry.id);
            reader("sync", entry.sync);
            reader("updateTime", entry.updateTime);
            syncs.append(entry);
        }
        return syncs;
    }

    // Every row whose marker is not "" (created, changed and deleted rows).
    QList<T> querySyncData(DbConnection &db) const
    {
        return queryList(db, m_selectSql + " WHERE IFNULL(sync, '') <> ''");
    }

    bool needPush(DbConnection &db, int limitCount = 1) const
    {
        DbStatement statement =
            db.prepare((QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ") + m_table +
                        QStringLiteral(" WHERE IFNULL(sync, '') <> '' LIMIT ?)"))
                           .toUtf8());
        statement.bind(1, qint64(limitCount));
        return statement.step() && statement.int64(0) >= limitCount;
    }

    void deleteAllRecords(DbConnection &db) const
    {
        db.prepare((QStringLiteral("DELETE FROM ") + m_table).toUtf8()).exec();
    }

    // The first column of the first row as an integer; 0 without a row or for NULL.
    qint64 mapsToInt(DbStatement &statement) const
    {
        return statement.step() ? readIntColumn(statement, 0) : 0;
    }

protected:
    // Runs a SELECT of the record's columns (in column order) with the given values bound.
    template <typename... Args>
    QList<T> queryList(DbConnection &db, const QByteArray &sql, Args &&...args) const
    {
        DbStatement statement = db.prepare(sql);
        statement.bindAll(std::forward<Args>(args)...);
        QList<T> rows;
        while (statement.step())
            rows.append(RecordIo::fromRow<T>(statement));
        return rows;
    }
    template <typename... Args>
    std::optional<T> queryOne(DbConnection &db, const QByteArray &sql, Args &&...args) const
    {
        DbStatement statement = db.prepare(sql);
        statement.bindAll(std::forward<Args>(args)...);
        if (!statement.step())
            return std::nullopt;
        return RecordIo::fromRow<T>(statement);
    }
    template <typename... Args>
    qint64 queryInt(DbConnection &db, const QByteArray &sql, Args &&...args) const
    {
        DbStatement statement = db.prepare(sql);
        statement.bindAll(std::forward<Args>(args)...);
        return mapsToInt(statement);
    }
    // "SELECT <columns> FROM <table>", to which a query adds its clauses.
    QByteArray selectSql() const { return m_selectSql; }

private:
    QString m_table;
    QString m_columns;
    QByteArray m_selectSql;
    QByteArray m_insertSql;
    QByteArray m_updateSql;
    QByteArray m_changeSql;
    QByteArray m_removeAddedSql;
    QByteArray m_markDeletedSql;
};
