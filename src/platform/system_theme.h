#pragma once

#include "core/utils/observable.h"

// Whether the desktop asks for a dark appearance. Read from the desktop portal's
// org.freedesktop.appearance "color-scheme" over D-Bus and kept current from its change
// signal; light when there is no portal or no preference.
class SystemTheme
{
public:
    static Observable<bool> &isDark();

    // Starts the portal query and the change subscription once; later calls do nothing.
    static void start();

    // The portal's value: 1 prefers dark, 2 prefers light, 0 (or anything else) no preference.
    static bool isDarkScheme(uint value) { return value == 1; }
};
