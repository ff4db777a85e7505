#pragma once

#include "core/utils/app_host.h"
#include "features/sync/exit_sync_dialog.h"

#include <QStringList>
#include <functional>
#include <stdexcept>

// A window control that records what the application asks of the window.
class FakeWindowControl final : public AppWindowControl
{
public:
    FakeWindowControl() { AppHost::setWindowControl(this); }
    ~FakeWindowControl() override { AppHost::setWindowControl(nullptr); }

    QStringList calls;
    QSize currentSize{1050, 720};
    bool maximized = false;
    bool minimized = false;
    bool fullScreen = false;
    bool preventClose = false;
    bool failDestroy = false;
    int destroys = 0;
    // Runs as the window goes (the state the exit left behind at that moment).
    std::function<void()> onDestroy;

    void setPreventClose(bool prevent) override
    {
        preventClose = prevent;
        calls << QStringLiteral("preventClose %1").arg(prevent);
    }
    void destroy() override
    {
        calls << QStringLiteral("destroy");
        if (failDestroy)
            throw std::runtime_error("cannot destroy");
        ++destroys;
        if (onDestroy)
            onDestroy();
    }
    QSize size() const override { return currentSize; }
    bool isMaximized() const override { return maximized; }
    bool isMinimized() const override { return minimized; }
    bool isFullScreen() const override { return fullScreen; }
    void maximize() override
    {
        maximized = true;
        calls << QStringLiteral("maximize");
    }
    void unmaximize() override
    {
        maximized = false;
        calls << QStringLiteral("unmaximize");
    }
    void restore() override
    {
        minimized = false;
        calls << QStringLiteral("restore");
    }
    void setFullScreen(bool full) override
    {
        fullScreen = full;
        calls << QStringLiteral("fullScreen %1").arg(full);
    }
    void setTitleBarHidden() override { calls << QStringLiteral("hideTitleBar"); }
    void setSize(const QSize &size) override
    {
        currentSize = size;
        calls << QStringLiteral("size %1x%2").arg(size.width()).arg(size.height());
    }
    void center() override { calls << QStringLiteral("center"); }
    void setMinimumSize(const QSize &size) override
    {
        calls << QStringLiteral("minimum %1x%2").arg(size.width()).arg(size.height());
    }
    void show() override { calls << QStringLiteral("show"); }
    void focus() override { calls << QStringLiteral("focus"); }
};

// A view tree with or without a navigator; the exit-sync dialog is the real one.
class FakeShell final : public AppShell
{
public:
    FakeShell() { AppHost::setShell(this); }
    ~FakeShell() override { AppHost::setShell(nullptr); }

    bool navigator = true;
    bool failHardQuit = false;
    int exitSyncDialogs = 0;
    int hardQuits = 0;
    int restarts = 0;

    bool hasNavigatorContext() const override { return navigator; }
    void showExitSyncDialog(std::function<void()> onExit, std::function<void()> onCancel) override
    {
        ++exitSyncDialogs;
        ExitSyncDialog(std::move(onExit), std::move(onCancel)).show();
    }
    QCoro::Task<> duringLoading(QString, std::function<QCoro::Task<>()> step) override
    {
        co_await step();
    }
    void restartViewTree() override { ++restarts; }
    QCoro::Task<> hardQuit() override
    {
        ++hardQuits;
        if (failHardQuit)
            throw std::runtime_error("no host");
        co_return;
    }
};
