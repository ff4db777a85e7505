#include "core/setting/double_setting.h"

#include "core/setting/kv_store.h"

DoubleSetting::DoubleSetting(QString key, double defaultValue)
    : m_key(std::move(key))
    , _rxValue(KvStore::getDouble(m_key, defaultValue))
{}

DoubleSetting::DoubleSetting(const SettingKey<double> &entry)
    : DoubleSetting(entry.key, entry.defaultValue)
{}

void DoubleSetting::setValue(double value)
{
    KvStore::putDouble(m_key, value);
    _rxValue.set(value);
}
