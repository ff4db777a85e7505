#pragma once

#include "core/sync/sync.h"

#include <QList>

// The marker entries of every row of the six synced tables, as a run sends them.
struct Syncs
{
    QList<Sync> groupSyncs;
    QList<Sync> bookSyncs;
    QList<Sync> volumeSyncs;
    QList<Sync> articleSyncs;
    QList<Sync> recycleSyncs;
    QList<Sync> statSyncs;

    ordered_json toJson() const;
};
