#include "core/setting/setting_editor_border_color.h"

#include "core/extensions/theme_ext.h"
#include "core/setting/setting_keys.h"
#include "core/utils/color_utils.h"

IntSetting &SettingEditorBorderColor::setting()
{
    static IntSetting setting(SettingKeys::editorBorderColor);
    return setting;
}

IntSetting &SettingEditorBorderColor::darkSetting()
{
    static IntSetting setting(SettingKeys::editorBorderColorDark);
    return setting;
}

QColor SettingEditorBorderColor::getValue()
{
    const IntSetting &current = ThemeExt::isDarkMode() ? darkSetting() : setting();
    return QColor::fromRgba(static_cast<QRgb>(current.getValue()));
}

void SettingEditorBorderColor::setValue(const QColor &color, bool isDark)
{
    (isDark ? darkSetting() : setting()).setValue(IntColorComponents::getValue(color));
}
