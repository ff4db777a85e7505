#pragma once

// The lock screen's pictures and its digit face.
#include <QString>

class LockAssets final
{
public:
    LockAssets() = delete;
    static void ensureLoaded();
    // The family of the keypad's digits: a bold face loaded from the system's font files as an
    // application font, or "" when none of them is installed (the default face is used then).
    static QString digitFamily();
};
