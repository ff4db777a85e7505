#include "app/app_main.h"

#include "app/app.h"
#include "app/close_signals.h"
#include "app/composition_root.h"
#include "app/instance_lock.h"
#include "app/qv_application.h"
#include "app/start_failure.h"
#include "app/window_utils.h"
#include "core/app/app_utils.h"
#include "core/database/app_db.h"
#include "core/setting/kv_store.h"
#include "core/utils/app_info.h"
#include "core/utils/async_utils.h"
#include "core/utils/catch_utils.h"
#include "core/utils/device_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "features/start/ui_report.h"
#include "features/start/ui_report_watch.h"
#include "platform/window_controller.h"
#include "widgets/qv_qt_translations.h"
#include "widgets/webview/qv_in_app_browser.h"
#include "widgets/webview/third_login_browser.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {
std::unique_ptr<App> g_root;
std::unique_ptr<InstanceLock> g_lock;

void raiseWindow()
{
    UiReport::line(QStringLiteral("raised by a second start"));
    QWidget *window = WindowController::instance().window();
    if (!window)
        return; // still starting: the window comes to the front when it is shown
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// False when start-up must stop here (another copy runs, or the lock cannot be written).
bool takeInstanceLock()
{
    const QString folder = PathUtils::applicationSupportPath();
    g_lock = std::make_unique<InstanceLock>();
    switch (g_lock->acquire(folder)) {
    case InstanceLock::Outcome::acquired:
        g_lock->listen(&raiseWindow);
        return true;
    case InstanceLock::Outcome::heldByAnother:
        if (!InstanceLock::raiseRunning(folder))
            std::fprintf(stderr, "墨屿写作已在运行，但没有应答。\n");
        g_lock.reset();
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        return false;
    case InstanceLock::Outcome::failed:
        StartFailure::report(g_lock->failure()->writerText(),
                             QString::fromUtf8(g_lock->failure()->what()));
        g_lock.reset();
        return false;
    }
    return false;
}
} // namespace

QCoro::Task<> run()
{
    // Both only read what the build and the system say; the start's first log entry carries
    // them (the agreement step reads them again).
    co_await AppInfo::init();
    co_await DeviceUtils::init();
    CatchUtils::postErrorLog(QStringLiteral("starting app"));
    try {
        co_await WorkerMangerUtils::init();
    } catch (...) {
        // The pool is optional for start-up; work that needs it reports its own failure.
    }
    CompositionRoot::installServices();
    CompositionRoot::installScreens();
    // Nothing below may leave a process without a window: every failure ends it.
    try {
        co_await PathUtils::init();
    } catch (...) {
        StartFailure::report(std::current_exception());
        co_return;
    }
    if (!takeInstanceLock())
        co_return;
    try {
        co_await KvStore::init();
    } catch (...) {
        StartFailure::report(std::current_exception());
        co_return;
    }
    g_root = std::make_unique<App>();
    CompositionRoot::installWindow(*g_root);
    CompositionRoot::seal();
    co_await WindowUtils::init();
    g_root->start();
}

int appMain(int argc, char *argv[])
{
    // The debug console is for a developer who asks for it (QT_LOGGING_RULES="default.debug=true"):
    // a normal start prints nothing.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QvInAppBrowser::prepareApplication();
    QvApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("墨屿写作"));
    QvQtTranslations::install();
    UiReport::watchControls();
    const CloseSignals closeSignals([](int) {
        // A signal that arrives while the one in hand is being taken changes nothing.
        static bool taking = false;
        if (taking)
            return;
        // What the window system delivered before the signal is handled first: a key typed a
        // moment before the session ended is in its chapter when the exit flushes it.
        taking = true;
        QGuiApplication::sync();
        taking = false;
        unawaited(AppUtils::handleCloseRequestFromOutside());
    });
    int code = 0;
    CatchUtils::setup([&] {
        unawaited(run());
        code = app.exec();
    });
    // The exit sequence awaited the store barrier before the window went; the rest of the
    // store's work runs here, after the window and before the process ends.
    if (g_root)
        CompositionRoot::uninstallWindow();
    g_root.reset();
    ThirdLoginBrowser::releaseProfile();
    AppDb::shutdown();
    WorkerMangerUtils::shutdown();
    CatchUtils::flush();
    g_lock.reset();
    return code != 0 ? code : AppUtils::exitStatus();
}
