#include "core/sync/syncs.h"

namespace {
ordered_json listJson(const QList<Sync> &entries)
{
    ordered_json list = ordered_json::array();
    for (const Sync &entry : entries)
        list.push_back(entry.toJson());
    return list;
}
} // namespace

ordered_json Syncs::toJson() const
{
    ordered_json out = ordered_json::object();
    out["groupSyncs"] = listJson(groupSyncs);
    out["bookSyncs"] = listJson(bookSyncs);
    out["volumeSyncs"] = listJson(volumeSyncs);
    out["articleSyncs"] = listJson(articleSyncs);
    out["recycleSyncs"] = listJson(recycleSyncs);
    out["statSyncs"] = listJson(statSyncs);
    return out;
}
