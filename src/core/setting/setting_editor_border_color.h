#pragma once

#include "core/setting/int_setting.h"

#include <QColor>

// The editor's border colour, one for the light and one for the dark palette (32-bit ARGB).
class SettingEditorBorderColor
{
public:
    SettingEditorBorderColor() = delete;

    // The colour for the palette now shown (ThemeExt).
    static QColor getValue();
    static void setValue(const QColor &color, bool isDark);

    static IntSetting &setting();
    static IntSetting &darkSetting();
};
