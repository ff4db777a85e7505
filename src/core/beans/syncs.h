#pragma once

#include "core/database/base/sync.h"

#include <QList>

class JsonTextWriter;

// The marker entries of every row of the six synced tables, as a run sends them.
struct Syncs
{
    QList<Sync> groupSyncs;
    QList<Sync> bookSyncs;
    QList<Sync> volumeSyncs;
    QList<Sync> articleSyncs;
    QList<Sync> recycleSyncs;
    QList<Sync> statSyncs;

    template <typename Self, typename V> static void lists(Self &self, V &&visit)
    {
        visit("groupSyncs", self.groupSyncs);
        visit("bookSyncs", self.bookSyncs);
        visit("volumeSyncs", self.volumeSyncs);
        visit("articleSyncs", self.articleSyncs);
        visit("recycleSyncs", self.recycleSyncs);
        visit("statSyncs", self.statSyncs);
    }

    ordered_json toJson() const;
    // toJson() as compact text, appended to the writer's output.
    void writeJson(JsonTextWriter &out) const;
};
