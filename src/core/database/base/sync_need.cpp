#include "core/database/base/sync_need.h"

namespace {

SyncNeed::Runner &runner()
{
    static SyncNeed::Runner installed;
    return installed;
}

} // namespace

Observable<bool> &SyncNeed::isNeedSync()
{
    static Observable<bool> needSync(false);
    return needSync;
}

void SyncNeed::modifySync(bool now)
{
    isNeedSync().set(true);
    if (now && runner())
        runner()();
}

void SyncNeed::setRunner(Runner run)
{
    runner() = std::move(run);
}
