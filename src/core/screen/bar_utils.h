#pragma once

#include "core/setting/double_setting.h"

// The height of the system's bottom bar that sheets, pages and popups pad their bottoms with.
// The bottom padding comes from KeyboardUtils::bottomPadding(); on the desktop it is 0, so
// both heights are 0. UI thread only.
class BarUtils final
{
public:
    BarUtils() = delete;

    // The setting "navHeight" (default 0.0).
    static DoubleSetting &navBarHeight();

    // Portrait: the larger of the remembered portrait maximum and the current bottom padding,
    // which becomes the new maximum. Landscape: the same with the landscape maximum, then the
    // larger of that and "navHeight". Landscape while the window is wider than tall.
    static double getNavBarHeight();
    // 0.7 x getNavBarHeight().
    static double getNavBarHeightSmall();
};
