#include "core/setting/string_setting.h"

#include "core/setting/kv_store.h"

StringSetting::StringSetting(QString key, const QString &defaultValue)
    : m_key(std::move(key))
    , _rxValue(KvStore::getString(m_key, defaultValue))
{}

StringSetting::StringSetting(const SettingKey<QString> &entry)
    : StringSetting(entry.key, entry.defaultValue)
{}

void StringSetting::setValue(const QString &value)
{
    KvStore::putString(m_key, value);
    _rxValue.set(value);
}
