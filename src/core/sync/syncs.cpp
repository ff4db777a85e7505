#include "core/sync/syncs.h"

#include "core/sync/sync_lists.h"

ordered_json Syncs::toJson() const
{
    return SyncLists::toJson(*this);
}

void Syncs::writeJson(JsonTextWriter &out) const
{
    SyncLists::writeJson(out, *this);
}
