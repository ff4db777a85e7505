#include "core/setting/bool_setting.h"

#include "core/setting/kv_store.h"

BoolSetting::BoolSetting(QString key, bool defaultValue)
    : m_key(std::move(key))
    , _value(KvStore::getBool(m_key, defaultValue))
{}

BoolSetting::BoolSetting(const SettingKey<bool> &entry)
    : BoolSetting(entry.key, entry.defaultValue)
{}

void BoolSetting::setValue(bool value)
{
    // A write the store refuses still shows on the screen; the store's answer is not used.
    KvStore::putBool(m_key, value);
    _value.set(value);
}
