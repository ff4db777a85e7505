#include "core/utils/app_host.h"

namespace {
AppWindowControl *g_window = nullptr;
AppShell *g_shell = nullptr;
AppHost::FlushStep g_chapterFlush;
} // namespace

void AppHost::setWindowControl(AppWindowControl *control)
{
    g_window = control;
}

AppWindowControl *AppHost::windowControl()
{
    return g_window;
}

void AppHost::setShell(AppShell *shell)
{
    g_shell = shell;
}

AppShell *AppHost::shell()
{
    return g_shell;
}

void AppHost::setChapterFlush(FlushStep step)
{
    g_chapterFlush = std::move(step);
}

const AppHost::FlushStep &AppHost::chapterFlush()
{
    return g_chapterFlush;
}

QCoro::Task<> AppHost::restartApp()
{
    if (g_shell)
        g_shell->restartViewTree();
    co_return;
}
