#include "core/utils/app_host.h"

#include "core/utils/hook.h"

namespace {
Hook<AppWindowControl *> g_window("AppHost::windowControl");
Hook<AppShell *> g_shell("AppHost::shell");
Hook<AppHost::FlushStep> g_chapterFlush("AppHost::chapterFlush");
} // namespace

void AppHost::setWindowControl(AppWindowControl *control)
{
    g_window.install(control);
}

AppWindowControl *AppHost::windowControl()
{
    return g_window.get();
}

void AppHost::setShell(AppShell *shell)
{
    g_shell.install(shell);
}

AppShell *AppHost::shell()
{
    return g_shell.get();
}

void AppHost::setChapterFlush(FlushStep step)
{
    g_chapterFlush.install(std::move(step));
}

const AppHost::FlushStep &AppHost::chapterFlush()
{
    return g_chapterFlush.get();
}

QCoro::Task<> AppHost::restartApp()
{
    if (AppShell *shell = g_shell.get())
        shell->restartViewTree();
    co_return;
}
