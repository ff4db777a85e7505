#pragma once

#include <QCoroTask>
#include <QSize>

// Preparing the window at start-up and keeping its last size and state in the key-value store
// ("spWindowWidth", "spWindowHeight", "spWindowIsMax", "spWindowIsFull"). Acts on the window
// control installed in AppHost.
class WindowUtils final
{
public:
    WindowUtils() = delete;

    static constexpr QSize kMinimumSize{280, 400};

    // Turns close prevention on, then starts (without awaiting) the ready-to-show step: saved
    // size, centred, minimum size, saved full-screen state, then maximised when saved so,
    // shown and focused.
    static QCoro::Task<> init();
    // The ready-to-show step itself; completes once the window is shown and focused.
    static QCoro::Task<> readyToShow();

    static QSize getSaveStateSize();
    static bool getSaveStateIsMax();
    static bool getSaveStateIsFull();
    static QCoro::Task<> saveStateSize();
    static void saveStateIsMax(bool value);
    static void saveStateIsFull(bool value);
};
