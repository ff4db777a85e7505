#include "core/sync/sync_utils.h"

#include "core/database/base/sync_need.h"
#include "core/database/sync_helper.h"
#include "core/sync/sync_flight.h"
#include "core/user/user_utils.h"
#include "core/utils/app_host.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock.h"
#include "core/utils/clock_wait.h"
#include "core/utils/toast_utils.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QGuiApplication>
#include <QPointer>
#include <memory>

namespace {
std::shared_ptr<SyncFlight> g_flight;
qint64 g_backgroundTime = 0;
bool g_isInBackground = false;

// The two periodic timers; owned by the application object so they go before it does.
class SyncTimers final : public QObject
{
public:
    using QObject::QObject;
    std::unique_ptr<ClockTimer> fullSync;
    std::unique_ptr<ClockTimer> push;
};

SyncTimers *timers()
{
    static QPointer<SyncTimers> holder;
    if (!holder)
        holder = new SyncTimers(QCoreApplication::instance());
    return holder;
}

QString outcomeToast(const SyncResult &result)
{
    return result.success ? QStringLiteral("同步成功") : QStringLiteral("同步失败：") + result.msg;
}
} // namespace

Observable<bool> &SyncUtils::isSyncing()
{
    static Observable<bool> syncing(false);
    return syncing;
}

QCoro::Task<SyncResult> SyncUtils::syncAll(bool showToast)
{
    if (std::shared_ptr<SyncFlight> running = g_flight) {
        const bool runShowsToasts = running->showToast;
        if (!running->finished)
            co_await qCoro(running.get(), &SyncFlight::done);
        if (running->error)
            std::rethrow_exception(running->error);
        const SyncResult shared = *running->result;
        if (showToast && !runShowsToasts)
            ToastUtils::show(outcomeToast(shared));
        co_return shared;
    }
    // Registered before the run starts: the task runs at once up to its first wait, and any
    // caller that comes in meanwhile must find it.
    auto flight = std::make_shared<SyncFlight>();
    flight->showToast = showToast;
    g_flight = flight;
    QCoro::Task<SyncResult> run = _doSyncAll(showToast);
    try {
        flight->result = co_await std::move(run);
    } catch (...) {
        flight->error = std::current_exception();
    }
    flight->finished = true;
    if (g_flight == flight)
        g_flight.reset();
    Q_EMIT flight->done();
    if (flight->error)
        std::rethrow_exception(flight->error);
    const SyncResult result = *flight->result;
    co_return result;
}

QCoro::Task<> SyncUtils::pushSync(bool showToast)
{
    if (!UserUtils::hasLogin())
        co_return;
    QCoro::Task<bool> checking = checkIsNeedSync();
    if (!co_await std::move(checking))
        co_return;
    QCoro::Task<SyncResult> run = syncAll(showToast);
    co_await std::move(run);
}

QCoro::Task<bool> SyncUtils::checkIsNeedSync()
{
    if (!SyncNeed::isNeedSync().get()) {
        QCoro::Task<bool> reading = SyncHelper::checkDbNeedPush();
        const bool pending = co_await std::move(reading);
        // A modifySync during the read may have set it meanwhile; never turn it back.
        if (pending)
            SyncNeed::isNeedSync().set(true);
    }
    co_return SyncNeed::isNeedSync().get();
}

void SyncUtils::init()
{
    unawaited(checkIsNeedSync());
    unawaited(syncAll(false));
    startSyncService();
    static bool observing = false;
    if (!observing && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        observing = true;
        QObject::connect(&AppLifecycle::instance(), &AppLifecycle::changed, timers(),
                         &SyncUtils::onLifecycleChanged);
    }
}

QCoro::Task<> SyncUtils::loginSuccessSync()
{
    if (AppShell *shell = AppHost::shell()) {
        const QString message = QStringLiteral("数据同步中…");
        QCoro::Task<> loading =
            shell->duringLoading(message, []() -> QCoro::Task<> { co_await syncAll(true); });
        co_await std::move(loading);
    } else {
        co_await syncAll(true);
    }
    startSyncService();
}

void SyncUtils::startSyncService()
{
    if (!UserUtils::hasLogin()) {
        stopSyncService();
        return;
    }
    if (isSyncServiceRunning())
        return;
    SyncTimers *holder = timers();
    Clock &clock = Clock::current();
    holder->fullSync =
        clock.start(fullSyncIntervalMs, true, holder, [] { unawaited(syncAll(false)); });
    holder->push = clock.start(pushIntervalMs, true, holder, [] { unawaited(pushSync(false)); });
}

void SyncUtils::stopSyncService()
{
    SyncTimers *holder = timers();
    holder->fullSync.reset();
    holder->push.reset();
}

bool SyncUtils::isSyncServiceRunning()
{
    SyncTimers *holder = timers();
    return holder->fullSync && holder->fullSync->isActive() && holder->push &&
           holder->push->isActive();
}

void SyncUtils::markInBackground()
{
    if (g_isInBackground)
        return;
    g_isInBackground = true;
    g_backgroundTime = Clock::current().nowMs();
}

QCoro::Task<> SyncUtils::checkResumeSync()
{
    const qint64 taken = g_backgroundTime;
    g_backgroundTime = 0;
    g_isInBackground = false;
    if (taken == 0 || !UserUtils::hasLogin() || isSyncing().get())
        co_return;
    const qint64 away = Clock::current().nowMs() - taken;
    if (away > resumeLoadingAwayMs) {
        AppShell *shell = AppHost::shell();
        if (!shell) {
            co_await syncAll(true);
            co_return;
        }
        const QString message = QStringLiteral("数据同步中…");
        QCoro::Task<> loading = shell->duringLoading(message, []() -> QCoro::Task<> {
            co_await syncAll(true);
            co_await clockWait(300);
        });
        co_await std::move(loading);
    } else if (away > resumeSyncAwayMs) {
        co_await syncAll(false);
    }
}

void SyncUtils::onLifecycleChanged(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::resumed:
        startSyncService();
        unawaited(checkResumeSync());
        break;
    case AppLifecycleState::paused:
        markInBackground();
        stopSyncService();
        unawaited(pushSync(false));
        break;
    case AppLifecycleState::hidden:
        markInBackground();
        break;
    case AppLifecycleState::inactive:
        break;
    }
}
