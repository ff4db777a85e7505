#pragma once

#include "core/database/base/base.h"
#include "core/database/base/record_io.h"

// A deleted article's copy in the recycle bin (tb_recycle); updateTime is the deletion time.
struct Recycle final : Base
{
    QString name;
    QString type;
    // The book it was deleted from, "" when that book was gone.
    QString bookName;
    qint64 wordsNumText = 0;
    qint64 wordsNumAll = 0;
    QString text;

    template <typename Self, typename V> static void columns(Self &self, V &&visit)
    {
        baseFields(self, visit);
        visit("name", self.name);
        visit("type", self.type);
        visit("bookName", self.bookName);
        visit("wordsNumText", self.wordsNumText);
        visit("wordsNumAll", self.wordsNumAll);
        visit("text", self.text);
    }
    template <typename Self, typename V> static void jsonFields(Self &self, V &&visit)
    {
        baseFields(self, visit);
        visit("name", self.name);
        visit("text", self.text);
        visit("type", self.type);
        visit("bookName", self.bookName);
        visit("wordsNumText", self.wordsNumText);
        visit("wordsNumAll", self.wordsNumAll);
    }

    qint64 getWordsNumBySetting() const;
    bool operator==(const Recycle &) const = default;
    ordered_json toJson() const { return RecordIo::toJson(*this); }
    static Recycle fromJson(const ordered_json &map) { return RecordIo::fromJson<Recycle>(map); }
};
