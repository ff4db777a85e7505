#pragma once

#include "core/setting/double_setting.h"

// The space left below the chapter text, as a fraction of the editor's usable height.
class SettingEditorLayoutBottomSafeDistance
{
public:
    SettingEditorLayoutBottomSafeDistance() = delete;

    static constexpr double defValue = 0.25;

    static DoubleSetting &setting();
    // The fraction times the window height less 40, 26 and the title bar's height (52 in the
    // `labelAndIcon` title-bar style, 40 in the others); in logical pixels.
    static double getRealValue();
};
