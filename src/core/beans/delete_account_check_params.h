#pragma once

#include "core/database/base/sync.h"

#include <QList>
#include <nlohmann/json.hpp>

// The body of the check before an account is deleted: the marker entry of every book row,
// books deleted but not yet pushed included, so the service can warn about unsynced work.
struct DeleteAccountCheckParams
{
    QList<Sync> bookSyncs;

    // {"bookSyncs": [each entry in its JSON form]}
    nlohmann::ordered_json toJson() const;
};
