#pragma once

#include <functional>

// The dialog that syncs before the window closes. It only matters for a signed-in writer, and
// signing in is not offered in this build yet: show() runs onExit at once and shows nothing.
class ExitSyncDialog final
{
public:
    ExitSyncDialog(std::function<void()> onExit, std::function<void()> onCancel)
        : m_onExit(std::move(onExit))
        , m_onCancel(std::move(onCancel))
    {}

    void show();

private:
    std::function<void()> m_onExit;
    std::function<void()> m_onCancel;
};
