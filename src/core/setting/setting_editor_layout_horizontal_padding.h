#pragma once

#include "core/setting/int_setting.h"

// The editor's side margins, set as a percentage of half the window width.
class SettingEditorLayoutHorizontalPadding
{
public:
    SettingEditorLayoutHorizontalPadding() = delete;

    static qint64 getValue() { return setting().getValue(); }
    static void setValue(qint64 percent) { setting().setValue(percent); }
    // percent / 100 x window width x 0.5, in logical pixels.
    static double getRightValue();
    // The left margin is 20 % wider than the right one.
    static double getLeftValue() { return getRightValue() * 1.2; }

    static IntSetting &setting();
};
