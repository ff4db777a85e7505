#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

class DbConnection;

// One prepared statement taken from the connection's cache. Values are always bound, never
// spliced into the SQL. The statement is reset and its bindings cleared when the handle goes,
// so the cached statement is ready for its next use; a statement of its own (owned) is
// finalized instead.
class DbStatement
{
public:
    DbStatement(DbConnection *connection, sqlite3_stmt *stmt, bool owned = false);
    DbStatement(DbStatement &&other) noexcept;
    DbStatement(const DbStatement &) = delete;
    DbStatement &operator=(const DbStatement &) = delete;
    ~DbStatement();

    // Parameters are numbered from 1, as in SQLite.
    DbStatement &bind(int index, const QString &value);
    DbStatement &bind(int index, qint64 value);
    DbStatement &bind(int index, int value) { return bind(index, qint64(value)); }
    // UTF-8 bytes bound as text, without a conversion.
    DbStatement &bindUtf8(int index, const QByteArray &utf8);
    DbStatement &bindNull(int index);

    // Binds the values in order, starting at parameter 1.
    template <typename... Args> DbStatement &bindAll(Args &&...args)
    {
        int index = 1;
        (bind(index++, std::forward<Args>(args)), ...);
        return *this;
    }

    // Steps once: true when a row is ready to be read.
    bool step();
    // Runs the statement to its end; the number of rows changed.
    int exec();

    int columnCount() const;
    bool isNull(int column) const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int columnType(int column) const;
    QString columnName(int column) const;
    QString text(int column) const;
    QByteArray utf8(int column) const;
    qint64 int64(int column) const;

    sqlite3_stmt *handle() const { return m_stmt; }

private:
    DbConnection *m_connection;
    sqlite3_stmt *m_stmt;
    bool m_owned;
    // Bound texts stay alive here until the statement is reset, so SQLite need not copy them.
    QList<QByteArray> m_keep;
};

// The one SQLite connection of the library. Lives on the store thread and is used only there;
// every statement is prepared once and kept.
class DbConnection
{
public:
    DbConnection() = default;
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;
    ~DbConnection();

    enum class Mode { readWrite, readOnly };
    // Opens the file: for reading and writing (created when missing), or only for reading.
    // Throws DbError.
    void open(const QString &path, Mode mode = Mode::readWrite);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString &path() const { return m_path; }

    // A cached prepared statement for sql. While the cached one is still held or being
    // stepped (a caller reads its rows and runs the same SQL meanwhile) a fresh one of its own
    // is made, so neither rewinds the other. Throws DbError when it does not compile.
    DbStatement prepare(const QByteArray &sql);
    DbStatement prepare(const char *sql)
    {
        return prepare(QByteArray::fromRawData(sql, int(qstrlen(sql))));
    }
    DbStatement prepare(const QString &sql) { return prepare(sql.toUtf8()); }

    // Runs one or more statements without parameters and without results (schema work).
    void execScript(const QByteArray &sql);
    // Runs a statement without parameters and returns the rows of its first column as text.
    QStringList queryColumn(const QByteArray &sql);

    // Runs fn inside one transaction: BEGIN IMMEDIATE, then COMMIT, or ROLLBACK when fn throws
    // (the exception is passed on). A transaction opened inside another joins the outer one.
    template <typename F> decltype(auto) transaction(F &&fn, const char *begin = "BEGIN IMMEDIATE")
    {
        if (m_transactionDepth > 0) {
            ++m_transactionDepth;
            DepthGuard guard{this};
            return std::forward<F>(fn)();
        }
        execScript(begin);
        m_transactionDepth = 1;
        try {
            if constexpr (std::is_void_v<decltype(std::forward<F>(fn)())>) {
                std::forward<F>(fn)();
                m_transactionDepth = 0;
                commitOrRollback();
            } else {
                auto result = std::forward<F>(fn)();
                m_transactionDepth = 0;
                commitOrRollback();
                return result;
            }
        } catch (...) {
            m_transactionDepth = 0;
            rollbackQuietly();
            throw;
        }
    }
    bool inTransaction() const { return m_transactionDepth > 0; }

    // The size in bytes of the text or blob in column of the table's row rowId, read from the
    // row's header without reading the value itself (a long text spans hundreds of pages).
    // Throws DbError when the row is missing or the value is neither a text nor a blob.
    qint64 valueBytes(const char *table, const char *column, qint64 rowId);

    // The UTF-8 bytes of the values read as strings since the last call: a long chapter
    // opened leaves its pages in the cache and its read buffers with the allocator.
    qint64 takeTextBytesRead() { return std::exchange(m_textBytesRead, 0); }
    // The UTF-8 bytes of the texts bound since the last call: a long chapter saved leaves its
    // pages in the cache and its buffers with the allocator too.
    qint64 takeTextBytesWritten() { return std::exchange(m_textBytesWritten, 0); }

    qint64 lastInsertRowId() const;
    int changes() const;
    sqlite3 *handle() const { return m_db; }

    // Throws DbError for a SQLite result code that is not a success.
    void check(int rc) const;
    QString errorText(int rc) const;

private:
    friend class DbStatement;
    struct DepthGuard
    {
        DbConnection *c;
        ~DepthGuard() { --c->m_transactionDepth; }
    };
    void commitOrRollback();
    void rollbackQuietly();
    void finalizeAll();
    sqlite3_stmt *compile(const QByteArray &sql, unsigned flags);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QHash<QByteArray, sqlite3_stmt *> m_statements;
    // The cached statements a DbStatement holds right now.
    QSet<sqlite3_stmt *> m_lent;
    int m_transactionDepth = 0;
    qint64 m_textBytesRead = 0;
    qint64 m_textBytesWritten = 0;
};
