#include "core/setting/int_setting.h"

#include "core/setting/kv_store.h"

IntSetting::IntSetting(QString key, qint64 defaultValue)
    : m_key(std::move(key))
    , rxValue(KvStore::getInt(m_key, defaultValue))
{}

IntSetting::IntSetting(const SettingKey<qint64> &entry)
    : IntSetting(entry.key, entry.defaultValue)
{}

void IntSetting::setValue(qint64 value)
{
    KvStore::putInt(m_key, value);
    rxValue.set(value);
}
