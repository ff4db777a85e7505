#include "core/beans/syncs.h"

#include "core/beans/sync_lists.h"

ordered_json Syncs::toJson() const
{
    return SyncLists::toJson(*this);
}

void Syncs::writeJson(JsonTextWriter &out) const
{
    SyncLists::writeJson(out, *this);
}
