#pragma once

#include "core/sync/sync_table_data.h"
#include "core/sync/syncs.h"

#include <QByteArray>

// The body of a whole-library sync request: the pending rows in full and the marker entry of
// every row.
struct SyncFrom
{
    SyncTableData data;
    Syncs syncs;

    ordered_json toJson() const;
    // toJson() as compact text, the request body. A whole library is tens of megabytes: the
    // text is written straight into the body, which never grows by copies.
    QByteArray toBody() const;
};
