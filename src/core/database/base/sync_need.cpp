#include "core/database/base/sync_need.h"

#include "core/utils/hook.h"

namespace {
Hook<SyncNeed::Runner> g_runner("SyncNeed::runner");
} // namespace

Observable<bool> &SyncNeed::isNeedSync()
{
    static Observable<bool> needSync(false);
    return needSync;
}

void SyncNeed::modifySync(bool now)
{
    isNeedSync().set(true);
    if (!now)
        return;
    if (const Runner &run = g_runner.get())
        run();
}

void SyncNeed::setRunner(Runner run)
{
    g_runner.install(std::move(run));
}
