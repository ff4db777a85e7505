#pragma once

#include "core/setting/kv_cipher.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// A value of the key-value store; its type is the type it was written with.
using KvValue = std::variant<qint64, double, bool, QString>;

// One open key-value store: a SQLite file of its own (WAL) with every value encrypted, and an
// in-memory copy of all values loaded when it opens. Reads are served from memory and never
// touch the disk; writes go to memory and through to the file at once, one statement each, so
// a write that returned true survives a crash of the application.
//
// Several processes may open the same folder at once: each write touches only its own key, so
// processes never overwrite each other's keys, and a store opened later sees every write made
// before. A process does not re-read values another process writes while both are open.
//
// Use from one thread (the UI thread).
class KvStoreDatabase final
{
public:
    static constexpr const char *databaseFileName = "kv_store.db";
    static constexpr const char *keyFileName = "kv_store.key";
    static constexpr const char *lockFileName = "kv_store.lock";

    // Opens the store in `folder`, creating the folder, the store and its key file when this is
    // the first run. A store that cannot be read (damaged or truncated file, a key file that is
    // missing, unreadable or does not match the values) throws std::runtime_error with a
    // message naming the file; the files are then left exactly as they were.
    static std::unique_ptr<KvStoreDatabase> open(const QString &folder);
    ~KvStoreDatabase();
    KvStoreDatabase(const KvStoreDatabase &) = delete;
    KvStoreDatabase &operator=(const KvStoreDatabase &) = delete;

    // Null when the key is absent.
    const KvValue *find(const QString &key) const;
    // False when the file did not take the write; memory then keeps the earlier value.
    bool put(const QString &key, const KvValue &value);
    bool remove(const QString &key);
    QStringList keys() const;
    qsizetype count() const { return m_values.size(); }
    // Moves every committed write into the store file and flushes it to the disk.
    bool sync();

    QString databasePath() const { return m_databasePath; }

private:
    KvStoreDatabase(sqlite3 *db, QString databasePath, std::unique_ptr<KvCipher> cipher,
                    QHash<QString, KvValue> values);

    sqlite3 *m_db;
    QString m_databasePath;
    std::unique_ptr<KvCipher> m_cipher;
    QHash<QString, KvValue> m_values;
    sqlite3_stmt *m_upsert = nullptr;
    sqlite3_stmt *m_delete = nullptr;
};
