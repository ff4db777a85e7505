#include "core/sync/sync_from.h"

ordered_json SyncFrom::toJson() const
{
    ordered_json out = ordered_json::object();
    out["data"] = data.toJson();
    out["syncs"] = syncs.toJson();
    return out;
}
