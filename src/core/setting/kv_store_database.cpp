#include "core/setting/kv_store_database.h"

#include "core/utils/file_failure.h"
#include "core/utils/file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <bit>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace {

// The type tag of a stored value; part of the associated data, so a value cannot be read back
// as another type either.
enum class ValueType : int { integer = 1, real = 2, truth = 3, text = 4 };

struct StoredRow
{
    QString key;
    int type = 0;
    QByteArray nonce;
    QByteArray data;
};

// The files as a writer's message names them.
const QString kStoreLabel = QStringLiteral("设置文件");
const QString kKeyLabel = QStringLiteral("设置的密钥文件");
const QString kFolderLabel = QStringLiteral("设置文件夹");

// message is the technical reason (what()); the writer reads what is wrong with the file at
// path, called label.
[[noreturn]] void fail(FileProblem problem, const QString &label, const QString &path,
                       const QString &message, const QString &headline = {})
{
    throw FileFailure(problem, label, path, QStringLiteral("KvStore: %1").arg(message), headline);
}

QString sqliteError(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

// What the last failure on db says about the file; otherwise when it says nothing.
FileProblem sqliteProblem(sqlite3 *db, FileProblem otherwise)
{
    if (!db)
        return otherwise;
    const FileProblem problem =
        FileFailureText::fromSqlite(sqlite3_extended_errcode(db), sqlite3_system_errno(db));
    return problem == FileProblem::unknown ? otherwise : problem;
}

QByteArray associatedData(const QString &key, ValueType type)
{
    return QByteArray(1, static_cast<char>(type)) + key.toUtf8();
}

ValueType typeOf(const KvValue &value)
{
    switch (value.index()) {
    case 0:
        return ValueType::integer;
    case 1:
        return ValueType::real;
    case 2:
        return ValueType::truth;
    default:
        return ValueType::text;
    }
}

QByteArray encode(const KvValue &value)
{
    QByteArray out;
    if (const auto *i = std::get_if<qint64>(&value)) {
        out.resize(8);
        qToLittleEndian(*i, out.data());
    } else if (const auto *d = std::get_if<double>(&value)) {
        out.resize(8);
        qToLittleEndian(std::bit_cast<quint64>(*d), out.data());
    } else if (const auto *b = std::get_if<bool>(&value)) {
        out = QByteArray(1, *b ? '\1' : '\0');
    } else {
        out = std::get<QString>(value).toUtf8();
    }
    return out;
}

std::optional<KvValue> decode(int type, const QByteArray &plain)
{
    switch (static_cast<ValueType>(type)) {
    case ValueType::integer:
        if (plain.size() != 8)
            return std::nullopt;
        return KvValue(qFromLittleEndian<qint64>(plain.constData()));
    case ValueType::real:
        if (plain.size() != 8)
            return std::nullopt;
        return KvValue(std::bit_cast<double>(qFromLittleEndian<quint64>(plain.constData())));
    case ValueType::truth:
        if (plain.size() != 1 || (plain[0] != '\0' && plain[0] != '\1'))
            return std::nullopt;
        return KvValue(plain[0] == '\1');
    case ValueType::text:
        return KvValue(QString::fromUtf8(plain));
    }
    return std::nullopt;
}

class Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

QByteArray columnBlob(sqlite3_stmt *stmt, int column)
{
    const void *data = sqlite3_column_blob(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    return data ? QByteArray(static_cast<const char *>(data), size) : QByteArray();
}

// Closes a connection that was opened only to look at an existing store. The connection was
// told not to checkpoint on close, so a store refused here keeps its bytes.
struct ConnectionGuard
{
    sqlite3 *db = nullptr;
    ~ConnectionGuard() { sqlite3_close_v2(db); }
    sqlite3 *release() { return std::exchange(db, nullptr); }
};

void exec(sqlite3 *db, const char *sql, const QString &path)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = error ? QString::fromUtf8(error) : sqliteError(db);
        sqlite3_free(error);
        fail(sqliteProblem(db, FileProblem::unknown), kStoreLabel, path,
             QStringLiteral("cannot prepare the store \"%1\": %2").arg(path, text));
    }
}

// Reads every row of an existing store, after checking that the file is a sound store.
std::vector<StoredRow> readExisting(sqlite3 *db, const QString &path)
{
    const QString damaged = QStringLiteral("the store \"%1\" is damaged (%2); it was left as it "
                                           "is");
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check.get())
            fail(sqliteProblem(db, FileProblem::damaged), kStoreLabel, path,
                 damaged.arg(path, sqliteError(db)));
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW)
            fail(sqliteProblem(db, FileProblem::damaged), kStoreLabel, path,
                 damaged.arg(path, sqliteError(db)));
        const QString verdict =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0)));
        if (verdict != QLatin1StringView("ok"))
            fail(FileProblem::damaged, kStoreLabel, path, damaged.arg(path, verdict));
    }
    bool hasTable = false;
    bool hasOtherTables = false;
    {
        Statement tables(db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
        if (!tables.get())
            fail(sqliteProblem(db, FileProblem::damaged), kStoreLabel, path,
                 damaged.arg(path, sqliteError(db)));
        int rc;
        while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
            const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(tables.get(), 0));
            if (name && std::strcmp(name, "kv_values") == 0)
                hasTable = true;
            else
                hasOtherTables = true;
        }
        if (rc != SQLITE_DONE)
            fail(sqliteProblem(db, FileProblem::damaged), kStoreLabel, path,
                 damaged.arg(path, sqliteError(db)));
    }
    if (!hasTable) {
        if (hasOtherTables)
            fail(FileProblem::foreign, kStoreLabel, path,
                 QStringLiteral("\"%1\" is not a key-value store; it was left as it is").arg(path));
        return {};
    }
    std::vector<StoredRow> rows;
    Statement select(db, "SELECT key, type, nonce, value FROM kv_values");
    if (!select.get())
        fail(sqliteProblem(db, FileProblem::damaged), kStoreLabel, path,
             damaged.arg(path, sqliteError(db)));
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        StoredRow row;
        const auto *key = reinterpret_cast<const char *>(sqlite3_column_text(select.get(), 0));
        row.key = QString::fromUtf8(key ? key : "");
        row.type = sqlite3_column_int(select.get(), 1);
        row.nonce = columnBlob(select.get(), 2);
        row.data = columnBlob(select.get(), 3);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        fail(sqliteProblem(db, FileProblem::damaged), kStoreLabel, path,
             damaged.arg(path, sqliteError(db)));
    return rows;
}

QString readKeyFile(const QString &keyPath)
{
    QFile file(keyPath);
    const auto unreadable = [&] {
        const QFileInfo info(keyPath);
        const FileProblem problem = !info.isFile() ? FileProblem::foreign
                                    : !info.isReadable() || file.error() == QFileDevice::OpenError
                                        ? FileProblem::noPermission
                                        : FileProblem::unknown;
        fail(problem, kKeyLabel, keyPath,
             QStringLiteral("cannot read the key file \"%1\": %2; nothing was changed")
                 .arg(keyPath, file.errorString()));
    };
    if (!QFileInfo(keyPath).isFile() || !file.open(QIODevice::ReadOnly))
        unreadable();
    const QByteArray content = file.read(256);
    if (file.error() != QFileDevice::NoError)
        unreadable();
    const QString key = QString::fromUtf8(content).trimmed();
    if (!KvCipher::isValidCryptKey(key))
        fail(FileProblem::damaged, kKeyLabel, keyPath,
             QStringLiteral("the key file \"%1\" is not a valid key; nothing was changed")
                 .arg(keyPath));
    return key;
}

QString createKeyFile(const QString &keyPath)
{
    const QString key = KvCipher::createCryptKey();
    QSaveFile file(keyPath);
    // The temporary file is made owner-only before the key is written into it, and the
    // rename keeps those permissions.
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                    file.write(key.toLatin1()) == key.size() && file.commit();
    if (!ok)
        fail(FileFailureText::probeFolder(QFileInfo(keyPath).absolutePath()), kKeyLabel, keyPath,
             QStringLiteral("cannot create the key file \"%1\": %2")
                 .arg(keyPath, file.errorString()));
    return key;
}

bool flushFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return true;
#ifdef Q_OS_UNIX
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ::fsync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return ::_commit(file.handle()) == 0;
#else
    return file.open(QIODevice::ReadWrite) && file.flush();
#endif
}

} // namespace

std::unique_ptr<KvStoreDatabase> KvStoreDatabase::open(const QString &folder)
{
    if (!QDir().mkpath(folder))
        fail(FileFailureText::probeFolder(QFileInfo(folder).absolutePath()), kFolderLabel, folder,
             QStringLiteral("cannot create the store folder \"%1\"").arg(folder));
    const QDir dir(folder);
    const QString databasePath = dir.filePath(QLatin1StringView(databaseFileName));
    const QString keyPath = dir.filePath(QLatin1StringView(keyFileName));

    // Two processes starting together must not both make a key file.
    FileLock lock(dir.filePath(QLatin1StringView(lockFileName)));
    if (const FileLock::Result locked = lock.tryLock(10'000); locked != FileLock::Result::locked) {
        if (locked == FileLock::Result::noPermission)
            fail(FileProblem::noPermission, kFolderLabel, folder,
                 QStringLiteral("the store folder \"%1\" is read-only").arg(folder));
        if (locked == FileLock::Result::heldByAnother)
            fail(FileProblem::unknown, kFolderLabel, folder,
                 QStringLiteral("the store \"%1\" is locked by another process").arg(folder),
                 QStringLiteral("另一个程序正占用%1。").arg(kFolderLabel));
        fail(FileFailureText::probeFolder(folder), kFolderLabel, folder,
             QStringLiteral("cannot lock the store \"%1\"").arg(folder));
    }

    const QFileInfo databaseInfo(databasePath);
    if (databaseInfo.exists() && !databaseInfo.isFile())
        fail(FileProblem::foreign, kStoreLabel, databasePath,
             QStringLiteral("the store \"%1\" is not a file; it was left as it is")
                 .arg(databasePath),
             QStringLiteral("%1的位置上是一个文件夹，不是文件。").arg(kStoreLabel));
    const QFileInfo walInfo(databasePath + QStringLiteral("-wal"));
    const bool emptyFile = databaseInfo.exists() && databaseInfo.size() == 0;
    if (emptyFile && walInfo.exists() && walInfo.size() > 0)
        fail(FileProblem::damaged, kStoreLabel, databasePath,
             QStringLiteral("the store \"%1\" is damaged (empty file beside its journal); it "
                            "was left as it is")
                 .arg(databasePath));
    // An empty file holds no values (SQLite treats it as an empty database), so it is opened
    // like a new store.
    const bool existing = databaseInfo.exists() && !emptyFile;

    ConnectionGuard connection;
    // Reading a store in WAL mode makes SQLite create its journal files; a store refused
    // below must be left as it was found, without them.
    const QStringList sideFiles{databasePath + QStringLiteral("-wal"),
                                databasePath + QStringLiteral("-shm")};
    QStringList sideFilesBefore;
    for (const QString &side : sideFiles) {
        if (QFileInfo::exists(side))
            sideFilesBefore.append(side);
    }
    const auto refuse = [&] {
        sqlite3_close_v2(connection.release());
        for (const QString &side : sideFiles) {
            if (!sideFilesBefore.contains(side))
                QFile::remove(side);
        }
    };
    try {
        return [&]() -> std::unique_ptr<KvStoreDatabase> {
            std::vector<StoredRow> rows;
            if (existing) {
                const int rc = sqlite3_open_v2(databasePath.toUtf8().constData(), &connection.db,
                                               SQLITE_OPEN_READWRITE, nullptr);
                if (rc != SQLITE_OK)
                    fail(sqliteProblem(connection.db, FileProblem::unknown), kStoreLabel,
                         databasePath,
                         QStringLiteral("cannot open the store \"%1\": %2; it was left as it is")
                             .arg(databasePath, sqliteError(connection.db)));
                sqlite3_db_config(connection.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                sqlite3_busy_timeout(connection.db, 5000);
                rows = readExisting(connection.db, databasePath);
            }

            QString cryptKey;
            if (QFileInfo::exists(keyPath))
                cryptKey = readKeyFile(keyPath);
            else if (!rows.empty())
                fail(FileProblem::missing, kKeyLabel, keyPath,
                     QStringLiteral(
                         "the key file \"%1\" is missing but the store \"%2\" holds %3 values; "
                         "nothing was changed")
                         .arg(keyPath, databasePath)
                         .arg(rows.size()));
            else
                cryptKey = createKeyFile(keyPath);
            auto cipher = std::make_unique<KvCipher>(cryptKey);

            QHash<QString, KvValue> values;
            values.reserve(static_cast<qsizetype>(rows.size()));
            for (const StoredRow &row : rows) {
                const auto type = static_cast<ValueType>(row.type);
                const auto plain = cipher->open(row.nonce, row.data, associatedData(row.key, type));
                if (!plain)
                    fail(FileProblem::otherInstallation, kKeyLabel, keyPath,
                         QStringLiteral(
                             "the key file \"%1\" does not match the store \"%2\" (the value "
                             "of \"%3\" does not open); nothing was changed")
                             .arg(keyPath, databasePath, row.key));
                auto value = decode(row.type, *plain);
                if (!value)
                    fail(FileProblem::damaged, kStoreLabel, databasePath,
                         QStringLiteral(
                             "the store \"%1\" is damaged (the value of \"%2\" has a wrong "
                             "form); it was left as it is")
                             .arg(databasePath, row.key));
                values.insert(row.key, std::move(*value));
            }

            if (!existing) {
                const int rc = sqlite3_open_v2(databasePath.toUtf8().constData(), &connection.db,
                                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
                if (rc != SQLITE_OK)
                    fail(sqliteProblem(connection.db, FileFailureText::probeFolder(folder)),
                         kStoreLabel, databasePath,
                         QStringLiteral("cannot create the store \"%1\": %2")
                             .arg(databasePath, sqliteError(connection.db)));
                sqlite3_busy_timeout(connection.db, 5000);
            }
            exec(connection.db, "PRAGMA journal_mode = WAL", databasePath);
            exec(connection.db, "PRAGMA synchronous = NORMAL", databasePath);
            exec(connection.db,
                 "CREATE TABLE IF NOT EXISTS kv_values (key TEXT PRIMARY KEY NOT NULL, type "
                 "INTEGER NOT "
                 "NULL, nonce BLOB NOT NULL, value BLOB NOT NULL) WITHOUT ROWID",
                 databasePath);
            sqlite3_db_config(connection.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

            std::unique_ptr<KvStoreDatabase> store(new KvStoreDatabase(
                connection.release(), databasePath, std::move(cipher), std::move(values)));
            if (sqlite3_prepare_v3(
                    store->m_db,
                    "INSERT INTO kv_values (key, type, nonce, value) VALUES (?1, ?2, ?3, ?4) "
                    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, nonce = "
                    "excluded.nonce, value = excluded.value",
                    -1, SQLITE_PREPARE_PERSISTENT, &store->m_upsert, nullptr) != SQLITE_OK ||
                sqlite3_prepare_v3(store->m_db, "DELETE FROM kv_values WHERE key = ?1", -1,
                                   SQLITE_PREPARE_PERSISTENT, &store->m_delete,
                                   nullptr) != SQLITE_OK)
                fail(sqliteProblem(store->m_db, FileProblem::unknown), kStoreLabel, databasePath,
                     QStringLiteral("cannot prepare the store \"%1\": %2")
                         .arg(databasePath, sqliteError(store->m_db)));
            return store;
        }();
    } catch (...) {
        refuse();
        throw;
    }
}

KvStoreDatabase::KvStoreDatabase(sqlite3 *db, QString databasePath,
                                 std::unique_ptr<KvCipher> cipher, QHash<QString, KvValue> values)
    : m_db(db)
    , m_databasePath(std::move(databasePath))
    , m_cipher(std::move(cipher))
    , m_values(std::move(values))
{}

KvStoreDatabase::~KvStoreDatabase()
{
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_close_v2(m_db);
}

const KvValue *KvStoreDatabase::find(const QString &key) const
{
    const auto it = m_values.constFind(key);
    return it == m_values.cend() ? nullptr : &it.value();
}

bool KvStoreDatabase::put(const QString &key, const KvValue &value)
{
    const ValueType type = typeOf(value);
    const auto sealed = m_cipher->seal(encode(value), associatedData(key, type));
    if (!sealed)
        return false;
    const QByteArray keyUtf8 = key.toUtf8();
    sqlite3_bind_text(m_upsert, 1, keyUtf8.constData(), keyUtf8.size(), SQLITE_STATIC);
    sqlite3_bind_int(m_upsert, 2, static_cast<int>(type));
    sqlite3_bind_blob(m_upsert, 3, sealed->nonce.constData(), sealed->nonce.size(), SQLITE_STATIC);
    sqlite3_bind_blob(m_upsert, 4, sealed->data.constData(), sealed->data.size(), SQLITE_STATIC);
    const int rc = sqlite3_step(m_upsert);
    sqlite3_reset(m_upsert);
    sqlite3_clear_bindings(m_upsert);
    if (rc != SQLITE_DONE)
        return false;
    m_values.insert(key, value);
    return true;
}

bool KvStoreDatabase::remove(const QString &key)
{
    const QByteArray keyUtf8 = key.toUtf8();
    sqlite3_bind_text(m_delete, 1, keyUtf8.constData(), keyUtf8.size(), SQLITE_STATIC);
    const int rc = sqlite3_step(m_delete);
    sqlite3_reset(m_delete);
    sqlite3_clear_bindings(m_delete);
    if (rc != SQLITE_DONE)
        return false;
    m_values.remove(key);
    return true;
}

QStringList KvStoreDatabase::keys() const
{
    return m_values.keys();
}

bool KvStoreDatabase::sync()
{
    int logFrames = 0;
    int checkpointed = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &checkpointed);
    // The checkpoint flushes the journal and then the store file. When another process holds
    // a snapshot the journal cannot be emptied; flushing it keeps every write on the disk.
    if (rc == SQLITE_OK && logFrames == checkpointed)
        return true;
    return flushFile(m_databasePath + QStringLiteral("-wal")) && flushFile(m_databasePath);
}
