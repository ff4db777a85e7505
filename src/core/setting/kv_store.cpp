#include "core/setting/kv_store.h"

#include "core/setting/kv_store_database.h"
#include "core/setting/setting_keys.h"
#include "core/utils/catch_utils.h"
#include "core/utils/file_utils.h"
#include "core/utils/path_utils.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

std::unique_ptr<KvStoreDatabase> &handle()
{
    static std::unique_ptr<KvStoreDatabase> store;
    return store;
}

template <typename T> T read(const QString &key, T defaultValue)
{
    if (!handle())
        throw std::logic_error("KvStore: used before init() completed");
    const KvValue *value = handle()->find(key);
    if (!value)
        return defaultValue;
    if (const auto *typed = std::get_if<T>(value))
        return *typed;
    return defaultValue;
}

QString prefsFilePath()
{
    return QDir(PathUtils::applicationSupportPath())
        .filePath(QLatin1StringView(KvStore::prefsFileName));
}

// The older preferences file as an object in the file's own key order; an absent file counts
// as empty. Throws when the file cannot be read or is not a JSON object.
nlohmann::ordered_json readPrefsFile(const QString &path)
{
    if (!QFile::exists(path))
        return nlohmann::ordered_json::object();
    const auto [content, error] = FileUtils::readAllSync(path);
    if (!error.isEmpty())
        throw std::runtime_error(
            QStringLiteral("cannot read \"%1\": %2").arg(path, error).toStdString());
    if (content.trimmed().isEmpty())
        return nlohmann::ordered_json::object();
    auto prefs =
        nlohmann::ordered_json::parse(content.constData(), content.constData() + content.size());
    if (!prefs.is_object())
        throw std::runtime_error(
            QStringLiteral("\"%1\" does not hold a JSON object").arg(path).toStdString());
    return prefs;
}

void emptyPrefsFile(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("{}") != 2 || !file.commit())
        throw std::runtime_error(
            QStringLiteral("cannot empty \"%1\": %2").arg(path, file.errorString()).toStdString());
}

// Copies one value by its JSON type; other types (lists of texts, objects, null) are skipped.
void copyPrefsValue(const QString &key, const nlohmann::ordered_json &value)
{
    if (value.is_boolean()) {
        KvStore::putBool(key, value.get<bool>());
    } else if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            KvStore::putInt(key, static_cast<qint64>(number));
    } else if (value.is_number_integer()) {
        KvStore::putInt(key, value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        KvStore::putDouble(key, value.get<double>());
    } else if (value.is_string()) {
        KvStore::putString(key, QString::fromStdString(value.get<std::string>()));
    }
}

} // namespace

QCoro::Task<> KvStore::init()
{
    // The folder PathUtils::init() resolved and created; start-up runs it before this.
    const QString supportPath = PathUtils::applicationSupportPath();
    if (supportPath.isEmpty())
        throw std::runtime_error("KvStore: there is no application-support folder");
    if (!isOpen())
        handle() = KvStoreDatabase::open(QDir(supportPath).filePath(QLatin1StringView(folderName)));
    co_await checkPrefsMigrated();
}

bool KvStore::isOpen()
{
    return handle() != nullptr;
}

KvStoreDatabase *KvStore::store()
{
    if (!isOpen())
        throw std::logic_error("KvStore: used before init() completed");
    return handle().get();
}

qint64 KvStore::getInt(const QString &key, qint64 defaultValue)
{
    return read<qint64>(key, defaultValue);
}

double KvStore::getDouble(const QString &key, double defaultValue)
{
    return read<double>(key, defaultValue);
}

QString KvStore::getString(const QString &key, const QString &defaultValue)
{
    return read<QString>(key, defaultValue);
}

bool KvStore::getBool(const QString &key, bool defaultValue)
{
    return read<bool>(key, defaultValue);
}

bool KvStore::putInt(const QString &key, qint64 value)
{
    return store()->put(key, KvValue(value));
}

bool KvStore::putDouble(const QString &key, double value)
{
    return store()->put(key, KvValue(value));
}

bool KvStore::putString(const QString &key, const QString &value)
{
    return store()->put(key, KvValue(value));
}

bool KvStore::putBool(const QString &key, bool value)
{
    return store()->put(key, KvValue(value));
}

void KvStore::remove(const QString &key)
{
    if (!store()->remove(key))
        qWarning().noquote() << "KvStore: cannot remove" << key;
}

void KvStore::sync()
{
    if (!store()->sync())
        qWarning().noquote() << "KvStore: sync did not reach the disk";
}

bool KvStore::contains(const QString &key)
{
    return store()->find(key) != nullptr;
}

QStringList KvStore::allKeys()
{
    return store()->keys();
}

QCoro::Task<> KvStore::checkPrefsMigrated()
{
    const auto &guard = SettingKeys::hasPrefsMigrated;
    if (getBool(guard.key, guard.defaultValue))
        co_return;
    try {
        const QString path = prefsFilePath();
        const auto prefs = readPrefsFile(path);
        if (!prefs.empty()) {
            for (const auto &[key, value] : prefs.items())
                copyPrefsValue(QString::fromStdString(key), value);
            // Emptied only when every key made it across; otherwise the older file stays as a
            // record of what could not be copied.
            if (store()->count() == static_cast<qsizetype>(prefs.size()))
                emptyPrefsFile(path);
        }
    } catch (const std::exception &error) {
        const QString stack = CatchUtils::currentStack();
        const QString text = QString::fromUtf8(error.what());
        qWarning().noquote() << "checkPrefsMigrated:" << text << "\nStack:" << stack;
        CatchUtils::postErrorLog(QStringLiteral("checkPrefsMigrated: ") + text +
                                 QStringLiteral("\nStack: ") + stack);
    }
    putBool(guard.key, true);
    sync();
}
