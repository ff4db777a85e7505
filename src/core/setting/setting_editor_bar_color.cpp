#include "core/setting/setting_editor_bar_color.h"

#include "core/extensions/theme_ext.h"
#include "core/setting/setting_keys.h"
#include "core/utils/color_utils.h"

#include <algorithm>
#include <cmath>

IntSetting &SettingEditorBarColor::setting()
{
    static IntSetting setting(SettingKeys::editorBarColor);
    return setting;
}

IntSetting &SettingEditorBarColor::darkSetting()
{
    static IntSetting setting(SettingKeys::editorBarColorDark);
    return setting;
}

QColor SettingEditorBarColor::getValue()
{
    const IntSetting &current = ThemeExt::isDarkMode() ? darkSetting() : setting();
    return QColor::fromRgba(static_cast<QRgb>(current.getValue()));
}

void SettingEditorBarColor::setValue(const QColor &color, std::optional<bool> isDark)
{
    IntSetting &target = isDark.value_or(ThemeExt::isDarkMode()) ? darkSetting() : setting();
    target.setValue(IntColorComponents::getValue(color));
}

double SettingEditorBarColor::getAlpha()
{
    const double opacity = getValue().alpha() / 255.0;
    return std::floor(opacity * 100) / 100;
}

void SettingEditorBarColor::setAlpha(double alpha)
{
    QColor color = getValue();
    color.setAlpha(static_cast<int>(std::clamp(std::lround(255.0 * alpha), 0L, 255L)));
    setValue(color);
}
