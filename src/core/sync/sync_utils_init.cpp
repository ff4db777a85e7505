#include "core/sync/sync_utils.h"

#include "core/utils/async_utils.h"

void SyncUtils::init()
{
    // Nobody can be signed in yet, so the run ends at once and no timer is worth starting.
    unawaited(syncAll(false));
}
