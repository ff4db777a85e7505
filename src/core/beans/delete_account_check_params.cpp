#include "core/beans/delete_account_check_params.h"

nlohmann::ordered_json DeleteAccountCheckParams::toJson() const
{
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const Sync &entry : bookSyncs)
        entries.push_back(entry.toJson());
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params["bookSyncs"] = std::move(entries);
    return params;
}
