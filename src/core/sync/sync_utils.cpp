#include "core/sync/sync_utils.h"

#include "core/utils/async_utils.h"

Observable<bool> &SyncUtils::isNeedSync()
{
    static Observable<bool> needSync(false);
    return needSync;
}

void SyncUtils::modifySync(bool immediate)
{
    isNeedSync().set(true);
    if (immediate)
        unawaited(syncAll(false));
}

QCoro::Task<SyncResult> SyncUtils::syncAll(bool showToast)
{
    Q_UNUSED(showToast);
    // Nobody can be signed in until the account service exists, and a sync needs an account.
    co_return SyncResult{false, QStringLiteral("请先登录")};
}
