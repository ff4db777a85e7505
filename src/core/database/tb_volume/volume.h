#pragma once

#include "core/database/base/base.h"
#include "core/database/base/record_io.h"

// A volume of a book (tb_volume).
struct Volume final : Base
{
    QString name;
    QString bookId;
    qint64 seq = 0;

    template <typename Self, typename V> static void columns(Self &self, V &&visit)
    {
        baseFields(self, visit);
        visit("name", self.name);
        visit("bookId", self.bookId);
        visit("seq", self.seq);
    }
    template <typename Self, typename V> static void jsonFields(Self &self, V &&visit)
    {
        columns(self, visit);
    }

    bool operator==(const Volume &) const = default;
    ordered_json toJson() const { return RecordIo::toJson(*this); }
    static Volume fromJson(const ordered_json &map) { return RecordIo::fromJson<Volume>(map); }
};

// One volume hit of a search, with the name of its book ("" when the book is gone).
struct VolumeSearchResult
{
    Volume volume;
    QString bookName;
};
