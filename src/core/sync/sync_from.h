#pragma once

#include "core/sync/sync_table_data.h"
#include "core/sync/syncs.h"

// The body of a whole-library sync request: the pending rows in full and the marker entry of
// every row.
struct SyncFrom
{
    SyncTableData data;
    Syncs syncs;

    ordered_json toJson() const;
};
