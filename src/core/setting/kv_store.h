#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class KvStoreDatabase;

// The application's key-value store: every setting, the window and tab state and a few cached
// records, encrypted on disk (see KvStoreDatabase). Opened once by init() at start-up and kept
// open for the whole run; every other call before init() has completed is a programming error.
//
// Reads come from memory and are cheap enough for per-keystroke paths. Each write reaches the
// store file at once and survives a crash of the application; sync() also pushes it to the
// disk before something drastic follows (signing out). A key holds one value; writing replaces
// it whatever its earlier type, and reading it as another type gives the default.
//
// UI thread only.
class KvStore final
{
public:
    KvStore() = delete;

    // The store's folder inside the application-support folder.
    static constexpr const char *folderName = "kv_store";
    // The older preferences file in the application-support folder, copied once into the store.
    static constexpr const char *prefsFileName = "shared_preferences.json";

    // Opens the store and runs the one-time migration. Throws std::runtime_error when the store
    // cannot be opened (damaged files, a key file that does not match); the files are then left
    // as they were and start-up stops with the message in the error log.
    static QCoro::Task<> init();
    static bool isOpen();

    static qint64 getInt(const QString &key, qint64 defaultValue);
    static double getDouble(const QString &key, double defaultValue);
    static QString getString(const QString &key, const QString &defaultValue);
    static bool getBool(const QString &key, bool defaultValue);

    // Whether the store accepted the write; on false the earlier value stays.
    static bool putInt(const QString &key, qint64 value);
    static bool putDouble(const QString &key, double value);
    static bool putString(const QString &key, const QString &value);
    static bool putBool(const QString &key, bool value);

    static void remove(const QString &key);
    static void sync();

    static bool contains(const QString &key);
    static QStringList allKeys();

    // Copies the values of the older preferences file once (guard "has_prefs_migrated"); called
    // by init(). Never throws: a failure goes to the error log and is not retried.
    static QCoro::Task<> checkPrefsMigrated();

private:
    static KvStoreDatabase *store();
};
