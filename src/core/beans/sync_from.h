#pragma once

#include "core/beans/sync_table_data.h"
#include "core/beans/syncs.h"

#include <QByteArray>

// The body of a whole-library sync request: the pending rows in full and the marker entry of
// every row.
struct SyncFrom
{
    SyncTableData data;
    Syncs syncs;

    // The tree form, for readers of a request (tests, the test service).
    ordered_json toJson() const;
    // The request body: toJson()'s compact dump, byte for byte. A whole library is tens of
    // megabytes, so the text is written straight from the rows, without a tree, into a body
    // reserved once.
    QByteArray toBody() const;
};
