#pragma once

#include "core/utils/app_host.h"

#include <QCoroTask>
#include <QString>

// The application's life: quitting, the exit sequence, close requests. It reaches the window
// and the view tree through AppHost.
class AppUtils
{
public:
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
