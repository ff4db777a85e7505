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
    // Destroys the window; when that fails asks the host to quit; when that fails too the
    // process ends with code 0. Never leaves a window that cannot be closed.
    static QCoro::Task<> destroyWindow();
    // The close button's path: throttled ("windowClose"), then by the exit mode either destroys
    // the window or goes through the exit-sync dialog.
    static QCoro::Task<> handleWindowClose();
    // Rebuilds the whole view tree (signing out): the start page runs again.
    static QCoro::Task<> restartApp();

    // True while a close request is being handled through the exit-sync dialog.
    static bool isClosing() { return s_closing; }
    static void resetClosing() { s_closing = false; }

    static inline const QString exitSyncMessage = QStringLiteral("退出程序同步数据……");

private:
    static inline bool s_closing = false;
};
