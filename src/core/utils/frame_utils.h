#pragma once

#include <QCoroTask>

// Work that should wait until the frame in progress is on screen. UI thread only.
class FrameUtils
{
public:
    // Resolves once the next frame of any window has been painted and handed to the window
    // system, or after limitMs when none comes (no window shown, nothing changed on screen).
    static QCoro::Task<> afterNextFrame(int limitMs = frameLimitMs);

    // About one frame at 60 Hz: a wait for a frame that never comes costs no more.
    static constexpr int frameLimitMs = 16;
};
