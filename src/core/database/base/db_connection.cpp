#include "core/database/base/db_connection.h"

#include "core/database/base/db_error.h"

#include <sqlite3.h>

DbStatement::DbStatement(DbConnection *connection, sqlite3_stmt *stmt, bool owned)
    : m_connection(connection)
    , m_stmt(stmt)
    , m_owned(owned)
{}

DbStatement::DbStatement(DbStatement &&other) noexcept
    : m_connection(other.m_connection)
    , m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_owned(other.m_owned)
    , m_keep(std::move(other.m_keep))
{}

DbStatement::~DbStatement()
{
    if (!m_stmt)
        return;
    if (m_owned) {
        sqlite3_finalize(m_stmt);
        return;
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_connection->m_lent.remove(m_stmt);
}

DbStatement &DbStatement::bind(int index, const QString &value)
{
    // SQLite stores UTF-8; converting here with Qt's converter is faster than SQLite's own.
    return bindUtf8(index, value.toUtf8());
}

DbStatement &DbStatement::bind(int index, qint64 value)
{
    m_connection->check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

DbStatement &DbStatement::bindUtf8(int index, const QByteArray &utf8)
{
    m_keep.append(utf8);
    const QByteArray &kept = m_keep.constLast();
    m_connection->m_textBytesWritten += kept.size();
    m_connection->check(sqlite3_bind_text(m_stmt, index, kept.isNull() ? "" : kept.constData(),
                                          int(kept.size()), SQLITE_STATIC));
    return *this;
}

DbStatement &DbStatement::bindNull(int index)
{
    m_connection->check(sqlite3_bind_null(m_stmt, index));
    return *this;
}

bool DbStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's own error code carries the reason (constraint, busy, I/O).
    sqlite3_reset(m_stmt);
    m_connection->check(rc == SQLITE_ERROR ? sqlite3_extended_errcode(m_connection->handle()) : rc);
    return false;
}

int DbStatement::exec()
{
    while (step()) {
    }
    return m_connection->changes();
}

int DbStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

bool DbStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

int DbStatement::columnType(int column) const
{
    return sqlite3_column_type(m_stmt, column);
}

QString DbStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString DbStatement::text(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    m_connection->m_textBytesRead += size;
    return data ? QString::fromUtf8(data, size) : QString();
}

QByteArray DbStatement::utf8(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    return data ? QByteArray(data, size) : QByteArray();
}

qint64 DbStatement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

DbConnection::~DbConnection()
{
    close();
}

void DbConnection::open(const QString &path, Mode mode)
{
    close();
    sqlite3 *db = nullptr;
    const int flags =
        mode == Mode::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString text =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int systemErrno = db ? sqlite3_system_errno(db) : 0;
        if (db)
            sqlite3_close_v2(db);
        throw DbError(QStringLiteral("%1 (code %2)").arg(text).arg(rc), rc, systemErrno);
    }
    sqlite3_extended_result_codes(db, 1);
    m_db = db;
    m_path = path;
}

void DbConnection::close()
{
    if (!m_db)
        return;
    finalizeAll();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_transactionDepth = 0;
}

void DbConnection::finalizeAll()
{
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
    m_lent.clear();
}

DbStatement DbConnection::prepare(const QByteArray &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("database is not open"));
    auto found = m_statements.constFind(sql);
    if (found != m_statements.constEnd()) {
        sqlite3_stmt *cached = found.value();
        if (m_lent.contains(cached) || sqlite3_stmt_busy(cached))
            return DbStatement(this, compile(sql, 0), true);
        m_lent.insert(cached);
        return DbStatement(this, cached);
    }
    sqlite3_stmt *stmt = compile(sql, SQLITE_PREPARE_PERSISTENT);
    // A deep copy: the key must outlive raw data that callers may have passed.
    m_statements.insert(QByteArray(sql.constData(), sql.size()), stmt);
    m_lent.insert(stmt);
    return DbStatement(this, stmt);
}

sqlite3_stmt *DbConnection::compile(const QByteArray &sql, unsigned flags)
{
    sqlite3_stmt *stmt = nullptr;
    const int rc =
        sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), flags, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        if (stmt)
            sqlite3_finalize(stmt);
        check(rc);
    }
    return stmt;
}

void DbConnection::execScript(const QByteArray &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("database is not open"));
    const QByteArray terminated(sql.constData(), sql.size());
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, terminated.constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString text = error ? QString::fromUtf8(error) : errorText(rc);
        sqlite3_free(error);
        throw DbError(QStringLiteral("%1 (code %2)").arg(text).arg(sqlite3_extended_errcode(m_db)),
                      sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db));
    }
}

QStringList DbConnection::queryColumn(const QByteArray &sql)
{
    QStringList values;
    DbStatement statement = prepare(sql);
    while (statement.step())
        values.append(statement.text(0));
    return values;
}

qint64 DbConnection::valueBytes(const char *table, const char *column, qint64 rowId)
{
    if (!m_db)
        throw DbError(QStringLiteral("database is not open"));
    sqlite3_blob *blob = nullptr;
    const int rc = sqlite3_blob_open(m_db, "main", table, column, rowId, 0, &blob);
    if (rc != SQLITE_OK) {
        sqlite3_blob_close(blob);
        check(rc);
    }
    const qint64 bytes = sqlite3_blob_bytes(blob);
    sqlite3_blob_close(blob);
    return bytes;
}

qint64 DbConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int DbConnection::changes() const
{
    return sqlite3_changes(m_db);
}

QString DbConnection::errorText(int rc) const
{
    if (m_db && sqlite3_errcode(m_db) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(m_db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

void DbConnection::check(int rc) const
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    throw DbError(QStringLiteral("%1 (code %2)").arg(errorText(rc)).arg(rc), rc,
                  m_db ? sqlite3_system_errno(m_db) : 0);
}

void DbConnection::commitOrRollback()
{
    try {
        execScript("COMMIT");
    } catch (...) {
        rollbackQuietly();
        throw;
    }
}

void DbConnection::rollbackQuietly()
{
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}
