#pragma once

#include "core/setting/double_setting.h"

// The space left below the chapter text, as a fraction of the editor's usable height.
class SettingEditorLayoutBottomSafeDistance
{
public:
    SettingEditorLayoutBottomSafeDistance() = delete;

    static constexpr double defValue = 0.25;

    static DoubleSetting &setting();
    // The fraction times the window height less the title bar (40), and, with the
    // `labelAndIcon` title-bar style, less its label (26) and the bottom bar (52); in logical
    // pixels.
    static double getRealValue();
};
