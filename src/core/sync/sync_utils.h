#pragma once

#include "core/utils/observable.h"

#include <QCoroTask>
#include <QString>

// The outcome of one whole-library sync run.
struct SyncResult
{
    bool success = false;
    QString msg;
};

class SyncUtils final
{
public:
    SyncUtils() = delete;

    // True while local changes wait to be pushed; false at start, cleared by a successful sync.
    static Observable<bool> &isNeedSync();

    // Marks that local data changed; with immediate also starts a silent sync without
    // waiting for it. Returns at once and never fails.
    static void modifySync(bool immediate);

    // Runs one whole-library sync. A call while a sync runs takes the running one's result.
    static QCoro::Task<SyncResult> syncAll(bool showToast);
    // Starts sync for the run (each new main-window controller calls it once): one silent
    // whole-library sync now; the timers and the life-cycle hook belong to a signed-in writer.
    static void init();
};
