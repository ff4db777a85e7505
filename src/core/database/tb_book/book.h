#pragma once

#include "core/database/base/base.h"
#include "core/database/base/record_io.h"
#include "core/utils/string_utils.h"

// A book on the shelf (tb_book).
struct Book final : SortBase
{
    QString name;
    QString author;
    // The book's tags.
    QString flag;
    // "" for none, a local file path, or an uploaded address beginning with "http".
    QString cover;
    QString brief;
    qint64 seq = 0;
    // "" on the top level of the shelf, else the id of the group holding the book.
    QString groupId;

    // Not stored: 0 unless the query that produced the record fills them.
    qint64 volumeCount = 0;
    qint64 chapterCount = 0;
    qint64 wordsNum = 0;

    template <typename Self, typename V> static void columns(Self &self, V &&visit)
    {
        baseFields(self, visit);
        visit("name", self.name);
        visit("author", self.author);
        visit("flag", self.flag);
        visit("cover", self.cover);
        visit("brief", self.brief);
        visit("seq", self.seq);
        visit("groupId", self.groupId);
    }
    template <typename Self, typename V> static void jsonFields(Self &self, V &&visit)
    {
        columns(self, visit);
    }

    QString getSortTitle() const override
    {
        return QStringLiteral("《") + StringUtils::isolated(name) + QStringLiteral("》");
    }
    QString getCover() const { return cover; }
    bool operator==(const Book &) const = default;
    ordered_json toJson() const { return RecordIo::toJson(*this); }
    static Book fromJson(const ordered_json &map) { return RecordIo::fromJson<Book>(map); }
};
