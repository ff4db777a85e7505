#include "core/setting/theme_mode_setting.h"

#include "core/setting/setting_keys.h"

ThemeModeSetting::ThemeModeSetting()
    : m_name(SettingKeys::themeMode)
{}

ThemeMode ThemeModeSetting::getValue() const
{
    return enumParse<ThemeMode>(m_name.getValue()).value_or(ThemeMode::system);
}

void ThemeModeSetting::setValue(ThemeMode mode)
{
    m_name.setValue(enumKey(mode));
}
