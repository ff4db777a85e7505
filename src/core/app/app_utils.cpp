#include "core/app/app_utils.h"

#include "core/database/app_db.h"
#include "core/database/base/sync_need.h"
#include "core/enums/exit_app_mode.h"
#include "core/setting/setting_utils.h"
#include "core/sync/sync_utils.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/catch_utils.h"
#include "core/utils/debounce_utils.h"
#include "core/utils/worker_manger_utils.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstdlib>
#include <exception>

namespace {
// Everything a store operation does after its job must happen before the window and the
// screens that hear its events go away. A flush that throws must not keep the window open;
// false only when the writer chose to stay.
QCoro::Task<bool> drainBeforeExit()
{
    bool leave = true;
    try {
        if (const AppHost::FlushStep &flush = AppHost::chapterFlush())
            leave = co_await flush();
    } catch (...) {
        CatchUtils::postErrorLog(QStringLiteral("exit: ") +
                                 describeException(std::current_exception()));
    }
    co_await AppDb::barrier();
    co_return leave;
}
} // namespace

QCoro::Task<> AppUtils::exitApp(bool needSync)
{
    if (needSync && UserUtils::hasLogin() && AppHost::shell()) {
        std::function<QCoro::Task<>()> push = []() -> QCoro::Task<> {
            // The push of pending changes; the account service will bring its own check.
            if (SyncNeed::isNeedSync().get()) {
                QCoro::Task<SyncResult> sync = SyncUtils::syncAll(true);
                co_await std::move(sync);
            }
        };
        QCoro::Task<> loading = AppHost::shell()->duringLoading(exitSyncMessage, push);
        co_await std::move(loading);
    }
    co_await destroyWindow();
}

void AppUtils::endProcess(int code)
{
    AppDb::shutdown();
    WorkerMangerUtils::shutdown();
    CatchUtils::flush();
    std::_Exit(code);
}

QCoro::Task<> AppUtils::destroyWindow()
{
    s_exiting = true;
    if (!co_await drainBeforeExit()) {
        s_closing = false;
        s_exiting = false;
        co_return;
    }
    std::exception_ptr failure;
    try {
        if (!AppHost::windowControl())
            throw std::runtime_error("no window controller");
        AppHost::windowControl()->setPreventClose(false);
        AppHost::windowControl()->destroy();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    qDebug().noquote() << describeException(failure);
    failure = nullptr;
    try {
        if (!AppHost::shell())
            throw std::runtime_error("no native host");
        co_await AppHost::shell()->hardQuit();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    qDebug().noquote() << describeException(failure);
    endProcess(0);
}

QCoro::Task<> AppUtils::handleCloseRequestFromOutside()
{
    if (s_exiting)
        co_return;
    if (!AppHost::windowControl()) {
        QCoreApplication::exit(0);
        co_return;
    }
    co_await destroyWindow();
}

QCoro::Task<> AppUtils::handleWindowClose()
{
    if (!DebounceUtils::check(QStringLiteral("windowClose")))
        co_return;
    if (s_closing) {
        co_await destroyWindow();
        co_return;
    }
    s_closing = true;
    bool destroy = false;
    try {
        if (!AppHost::shell() || !AppHost::shell()->hasNavigatorContext()) {
            destroy = true;
        } else if (SettingUtils::exitAppMode().getValue() == ExitAppMode::exit) {
            destroy = true;
        } else {
            AppHost::shell()->showExitSyncDialog([] { unawaited(destroyWindow()); },
                                                 [] { s_closing = false; });
        }
    } catch (...) {
        qDebug().noquote() << describeException(std::current_exception());
        destroy = true;
    }
    if (destroy)
        co_await destroyWindow();
}
