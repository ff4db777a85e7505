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
    virtual void showExitSyncDialog(std::function<void()> onExit, std::function<void()> onCancel) = 0;
    // Shows a loading dialog with message while step runs.
    virtual QCoro::Task<> duringLoading(QString message, std::function<QCoro::Task<>()> step) = 0;
    // Rebuilds the whole view tree from the start page and drops every registered controller.
    virtual void restartViewTree() = 0;
    // Asks the native host to end the process; throws when it cannot.
    virtual QCoro::Task<> hardQuit() = 0;
};

// The application's own identity and life. The version text goes into the error log, the
// service's User-Agent, the update check and the settings page.
class AppUtils
{
public:
    // Reads the version text and the build number of this build into the fields below.
    static QCoro::Task<> init();

    // Read as they stand: "" and "" until init() has run.
    static inline QString version;
    static inline QString buildNumber;

    // Not owned; null until the UI layer installs them.
    static void setWindowControl(AppWindowControl *control);
    static AppWindowControl *windowControl();
    static void setShell(AppShell *shell);
    static AppShell *shell();

    // Quits: with needSync and a signed-in writer, pushes pending changes under a loading
    // dialog first; then destroys the window.
    static QCoro::Task<> exitApp(bool needSync = false);
    // The exit sequence: awaits the chapter flush and the store barrier (every issued store
    // job and its continuation), then destroys the window; the store itself is shut down after
    // the window, when the event loop has ended. When the window cannot be destroyed the host
    // is asked to quit; when that fails too the store is shut down and the process ends with
    // code 0. Never leaves a window that cannot be closed; the window stays only when the
    // writer chose to keep it over edits that could not be stored.
    static QCoro::Task<> destroyWindow();
    // The step that stores every open chapter's edits before the window goes; the chapter
    // documents install it. It answers false when the writer chose to stay (saves kept failing
    // and the writer did not let the edits go). Without one there is nothing to flush.
    using FlushStep = std::function<QCoro::Task<bool>()>;
    static void setChapterFlush(FlushStep step);
    // The last resort of an exit: shuts the store, the worker pool and the error log down in
    // that order and ends the process at once with code.
    [[noreturn]] static void endProcess(int code);
    // A close request from outside the window: the session ends, the system shuts down, the
    // terminal goes away. The exit sequence runs at once, without the exit-sync dialog: nobody
    // would answer it, and a session manager waits only a few seconds before it kills (edits
    // that cannot be stored still ask, as for any exit). While the exit sequence runs, a
    // request changes nothing. Before there is a window there is nothing to drain: the event
    // loop ends, with the status start-up set.
    static QCoro::Task<> handleCloseRequestFromOutside();
    // The close button's path: throttled ("windowClose"), then by the exit mode either destroys
    // the window or goes through the exit-sync dialog.
    static QCoro::Task<> handleWindowClose();
    // Rebuilds the whole view tree (signing out): the start page runs again.
    static QCoro::Task<> restartApp();

    // The status the process ends with once the window is gone: 0 unless start-up failed.
    static void setExitStatus(int status) { s_exitStatus = status; }
    static int exitStatus() { return s_exitStatus; }

    // True while the exit sequence (destroyWindow) runs, and after it.
    static bool isExiting() { return s_exiting; }

    // True while a close request is being handled through the exit-sync dialog.
    static bool isClosing() { return s_closing; }
    static void resetClosing()
    {
        s_closing = false;
        s_exiting = false;
    }

    static inline const QString exitSyncMessage = QStringLiteral("退出程序同步数据……");

private:
    static inline bool s_closing = false;
    static inline bool s_exiting = false;
    static inline int s_exitStatus = 0;
};
