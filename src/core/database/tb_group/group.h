#pragma once

#include "core/database/base/base.h"
#include "core/database/base/record_io.h"
#include "core/utils/string_utils.h"

#include <QStringList>

// A group of books on the shelf (tb_group).
struct Group final : SortBase
{
    QString name;
    qint64 seq = 0;
    QString remarks;

    // Not stored: filled only by the shelf's group list.
    QStringList covers;
    qint64 bookCount = 0;
    qint64 wordsNum = 0;

    template <typename Self, typename V> static void columns(Self &self, V &&visit)
    {
        baseFields(self, visit);
        visit("name", self.name);
        visit("seq", self.seq);
        visit("remarks", self.remarks);
    }
    template <typename Self, typename V> static void jsonFields(Self &self, V &&visit)
    {
        columns(self, visit);
    }

    QString getSortTitle() const override
    {
        return QStringLiteral("分组：") + StringUtils::isolated(name);
    }
    bool operator==(const Group &) const = default;
    ordered_json toJson() const { return RecordIo::toJson(*this); }
    static Group fromJson(const ordered_json &map) { return RecordIo::fromJson<Group>(map); }
};
