#include "core/setting/theme_mode_setting.h"

#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"

ThemeModeSetting::ThemeModeSetting()
    : _spValue(KvStore::getString(SettingKeys::themeMode.key, SettingKeys::themeMode.defaultValue))
{}

ThemeMode ThemeModeSetting::getValue() const
{
    return enumParse<ThemeMode>(_spValue.get()).value_or(ThemeMode::system);
}

void ThemeModeSetting::setValue(ThemeMode mode)
{
    const QString name = enumKey(mode);
    KvStore::putString(SettingKeys::themeMode.key, name);
    _spValue.set(name);
}
