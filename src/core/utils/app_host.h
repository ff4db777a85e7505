#pragma once

#include <QCoroTask>
#include <QSize>
#include <QString>
#include <functional>

// The desktop window as the application's life sees it. The UI layer installs the real one
// (over the top-level window); tests install a fake. Every call is made on the UI thread.
class AppWindowControl
{
public:
    virtual ~AppWindowControl() = default;

    // With prevention on, the close button raises a close request instead of closing.
    virtual void setPreventClose(bool prevent) = 0;
    // Closes the window for real; throws when it cannot.
    virtual void destroy() = 0;

    virtual QSize size() const = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isMinimized() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual void restore() = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    virtual void setTitleBarHidden() = 0;
    virtual void setSize(const QSize &size) = 0;
    virtual void center() = 0;
    virtual void setMinimumSize(const QSize &size) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
};

// What the application's life needs from the view tree. Installed by the UI layer.
class AppShell
{
public:
    virtual ~AppShell() = default;

    // False while there is no navigator to show a dialog in.
    virtual bool hasNavigatorContext() const = 0;
    // The exit-sync dialog; with nobody signed in it runs onExit at once and shows nothing.
    virtual void showExitSyncDialog(std::function<void()> onExit,
                                    std::function<void()> onCancel) = 0;
    // Shows a loading dialog with message while step runs.
    virtual QCoro::Task<> duringLoading(QString message, std::function<QCoro::Task<>()> step) = 0;
    // Rebuilds the whole view tree from the start page and drops every registered controller.
    virtual void restartViewTree() = 0;
    // Asks the native host to end the process; throws when it cannot.
    virtual QCoro::Task<> hardQuit() = 0;
};

// Where the core reaches the window, the view tree and the open chapters without including
// them: hooks (core/utils/hook.h) that the composition root installs at start-up. Below every
// folder that needs it (the account restarts the view tree, the sync engine shows its loading
// dialog, the application's life closes the window). UI thread only.
class AppHost
{
public:
    AppHost() = delete;

    // Not owned; null until the composition root installs them and after it took them down.
    static void setWindowControl(AppWindowControl *control);
    static AppWindowControl *windowControl();
    static void setShell(AppShell *shell);
    static AppShell *shell();

    // The step that stores every open chapter's edits before the window goes: the chapter
    // documents' flush. It answers false when the writer chose to stay (saves kept failing
    // and the writer did not let the edits go). Without one there is nothing to flush.
    using FlushStep = std::function<QCoro::Task<bool>()>;
    static void setChapterFlush(FlushStep step);
    static const FlushStep &chapterFlush();

    // Rebuilds the whole view tree (signing out): the start page runs again.
    static QCoro::Task<> restartApp();
};
