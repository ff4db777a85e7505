#pragma once

#include "core/enums/keyboard_state.h"
#include "core/utils/observable.h"

// The part of the window a soft keyboard covers, and whether one is shown. The window reports
// its bottom padding and bottom inset (both 0 on the desktop, so the state stays hide and the
// height 0). UI thread only.
class KeyboardUtils final
{
public:
    KeyboardUtils() = delete;

    // The inset in logical pixels a soft keyboard covers; 0.0 at start.
    static Observable<double> &height();
    static Observable<KeyboardState> &state();
    // What the window reports: its bottom padding (b) and the bottom inset a keyboard covers
    // (k). Kept by the window's owner; both 0 on the desktop.
    static Observable<double> &bottomPadding();
    static Observable<double> &bottomInset();

    // Called once after the agreement: stores the current bottom padding as "navHeight", then
    // measures after the next event-loop turn whenever the window's metrics change.
    static void init();
    static bool isShow() { return state().get() != KeyboardState::hide; }

    // One measurement: "navHeight" := b + k when b > 0, else 0; state := showSoftKeyboard when
    // k >= 50, else hide; height := k.
    static void measure(double padding, double inset);
};
