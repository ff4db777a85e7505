#pragma once

#include "core/sync/sync_result.h"
#include "core/utils/app_lifecycle.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QString>

// Keeps a signed-in writer's library in step with the service: the two flags the screens show,
// the single-flight run, the two timers and the life-cycle hooks. UI thread only.
class SyncUtils final
{
public:
    SyncUtils() = delete;

    static constexpr qint64 fullSyncIntervalMs = 600'000;
    static constexpr qint64 pushIntervalMs = 60'000;
    // Away longer than this: a silent run on resume; longer than the second: under a dialog.
    static constexpr qint64 resumeSyncAwayMs = 600'000;
    static constexpr qint64 resumeLoadingAwayMs = 43'200'000;
    static constexpr qint64 offlineDelayMs = 200;

    // True while a run is between its sign-in check and its end.
    static Observable<bool> &isSyncing();

    // The only way to run a sync. A call while a run goes shares that run's result; when it
    // asked for toasts and the running one shows none, it shows the outcome itself.
    static QCoro::Task<SyncResult> syncAll(bool showToast);
    // Runs syncAll when a writer is signed in and changes are pending.
    static QCoro::Task<> pushSync(bool showToast);
    // Sets SyncNeed::isNeedSync from the store when it is not already true (never true to false).
    static QCoro::Task<bool> checkIsNeedSync();

    // Once per main window: the first silent run, the timers and the life-cycle hook.
    static void init();
    // After a sign-in: a run with toasts under a loading dialog, then the timers.
    static QCoro::Task<> loginSuccessSync();

    // Starts the two timers for a signed-in writer unless they already run (focus comes back
    // many times on a desktop; restarting would push the next tick away each time).
    static void startSyncService();
    static void stopSyncService();
    static bool isSyncServiceRunning();

    static void markInBackground();
    static QCoro::Task<> checkResumeSync();
    // The life-cycle handler (resumed: a window shown and focused again; hidden: every window
    // minimised; paused: suspended by the platform; inactive: nothing).
    static void onLifecycleChanged(AppLifecycleState state);

private:
    static QCoro::Task<SyncResult> _doSyncAll(bool showToast);
};
