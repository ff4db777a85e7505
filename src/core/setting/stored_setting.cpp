#include "core/setting/stored_setting.h"

#include "core/setting/kv_store.h"

#include <type_traits>

namespace {

template <typename T> T readStored(const QString &key, const T &defaultValue)
{
    if constexpr (std::is_same_v<T, bool>)
        return KvStore::getBool(key, defaultValue);
    else if constexpr (std::is_same_v<T, qint64>)
        return KvStore::getInt(key, defaultValue);
    else if constexpr (std::is_same_v<T, double>)
        return KvStore::getDouble(key, defaultValue);
    else
        return KvStore::getString(key, defaultValue);
}

template <typename T> void writeStored(const QString &key, const T &value)
{
    if constexpr (std::is_same_v<T, bool>)
        KvStore::putBool(key, value);
    else if constexpr (std::is_same_v<T, qint64>)
        KvStore::putInt(key, value);
    else if constexpr (std::is_same_v<T, double>)
        KvStore::putDouble(key, value);
    else
        KvStore::putString(key, value);
}

} // namespace

template <typename T>
StoredSetting<T>::StoredSetting(QString key, const T &defaultValue)
    : m_key(std::move(key))
    , m_value(readStored<T>(m_key, defaultValue))
{}

template <typename T> void StoredSetting<T>::setValue(const T &value)
{
    // A write the store refuses still shows on the screen; the store's answer is not used.
    writeStored<T>(m_key, value);
    m_value.set(value);
}

template class StoredSetting<bool>;
template class StoredSetting<qint64>;
template class StoredSetting<double>;
template class StoredSetting<QString>;
