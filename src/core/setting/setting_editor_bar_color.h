#pragma once

#include "core/setting/int_setting.h"

#include <QColor>
#include <optional>

// The editor's bar colour, one for the light and one for the dark palette, stored as 32-bit
// ARGB. Without an explicit palette the calls use the palette now shown (ThemeExt).
class SettingEditorBarColor
{
public:
    SettingEditorBarColor() = delete;

    static QColor getValue();
    static void setValue(const QColor &color, std::optional<bool> isDark = std::nullopt);
    // The current colour's opacity cut down to whole hundredths (alpha 152 gives 0.59).
    static double getAlpha();
    // Keeps the current colour and replaces its opacity, for the palette now shown.
    static void setAlpha(double alpha);

    static IntSetting &setting();
    static IntSetting &darkSetting();
};
