#pragma once

#include "core/utils/observable.h"

// Whether the dark palette is shown, for the parts of the core that pick a colour by it. The
// application theme keeps it current (false, light, until it first says otherwise).
class ThemeExt
{
public:
    static Observable<bool> &darkMode()
    {
        static Observable<bool> dark(false);
        return dark;
    }
    static bool isDarkMode() { return darkMode().get(); }
};
