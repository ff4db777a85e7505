#pragma once

#include "core/utils/id_utils.h"

#include <QString>

// The four fields every stored record begins with, in this order.
struct Base
{
    // 32 lower-case hex digits, made when the row is created on this device.
    QString id;
    // Pending-change marker: "" in step, "add", "update" or "del" (a tombstone).
    QString sync;
    qint64 createTime = 0;
    qint64 updateTime = 0;

    // A row created on this device now: a fresh id, marker "add", both times now.
    void markNew(qint64 now);

    template <typename Self, typename V> static void baseFields(Self &self, V &&visit)
    {
        visit("id", self.id);
        visit("sync", self.sync);
        visit("createTime", self.createTime);
        visit("updateTime", self.updateTime);
    }

    bool operator==(const Base &) const = default;
};

// The two kinds of shelf item, books and groups, share one order and one sort title.
struct SortBase : Base
{
    virtual ~SortBase() = default;
    virtual QString getSortTitle() const = 0;

protected:
    SortBase() = default;
    SortBase(const SortBase &) = default;
    SortBase &operator=(const SortBase &) = default;
};

// The marker values.
namespace SyncMark {
inline QString add()
{
    return QStringLiteral("add");
}
inline QString update()
{
    return QStringLiteral("update");
}
inline QString del()
{
    return QStringLiteral("del");
}
} // namespace SyncMark

inline void Base::markNew(qint64 now)
{
    id = IdUtils::createUUID();
    sync = SyncMark::add();
    createTime = now;
    updateTime = now;
}
