#pragma once

#include "core/database/base/base.h"
#include "core/database/base/record_io.h"

// A chapter ("chapter") or a related note ("relate") of a book (tb_article).
struct Article final : Base
{
    QString name;
    QString type;
    QString brief;
    QString bookId;
    // "" when the article is in no volume (related notes never are).
    QString volumeId;
    QString text;
    qint64 seq = 0;
    // Words only, and words with symbols, as the word counter gives them.
    qint64 wordsNumText = 0;
    qint64 wordsNumAll = 0;

    template <typename Self, typename V> static void columns(Self &self, V &&visit)
    {
        baseFields(self, visit);
        visit("name", self.name);
        visit("type", self.type);
        visit("brief", self.brief);
        visit("bookId", self.bookId);
        visit("volumeId", self.volumeId);
        visit("seq", self.seq);
        visit("wordsNumText", self.wordsNumText);
        visit("wordsNumAll", self.wordsNumAll);
        visit("text", self.text);
    }
    template <typename Self, typename V> static void jsonFields(Self &self, V &&visit)
    {
        baseFields(self, visit);
        visit("name", self.name);
        visit("type", self.type);
        visit("brief", self.brief);
        visit("bookId", self.bookId);
        visit("volumeId", self.volumeId);
        visit("text", self.text);
        visit("seq", self.seq);
        visit("wordsNumText", self.wordsNumText);
        visit("wordsNumAll", self.wordsNumAll);
    }

    // The count every display and sum uses: words only when "isOnlyTextMode" is on.
    qint64 getWordsNumBySetting() const;
    // The fields a save compares to decide whether anything changed.
    bool sameContent(const Article &other) const
    {
        return name == other.name && type == other.type && brief == other.brief &&
               seq == other.seq && wordsNumText == other.wordsNumText &&
               wordsNumAll == other.wordsNumAll && bookId == other.bookId &&
               volumeId == other.volumeId && text == other.text;
    }

    bool operator==(const Article &) const = default;
    ordered_json toJson() const { return RecordIo::toJson(*this); }
    static Article fromJson(const ordered_json &map) { return RecordIo::fromJson<Article>(map); }
};

// The header of an article, without its text, for catalog nodes and lists.
struct SimpleArticle
{
    QString id;
    QString name;
    QString type;
    QString bookId;
    QString volumeId;
    qint64 wordsNumText = 0;
    qint64 wordsNumAll = 0;

    // The order of the catalog query's columns.
    template <typename Self, typename V> static void columns(Self &self, V &&visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("type", self.type);
        visit("bookId", self.bookId);
        visit("volumeId", self.volumeId);
        visit("wordsNumAll", self.wordsNumAll);
        visit("wordsNumText", self.wordsNumText);
    }
    template <typename Self, typename V> static void jsonFields(Self &self, V &&visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("type", self.type);
        visit("bookId", self.bookId);
        visit("volumeId", self.volumeId);
        visit("wordsNumText", self.wordsNumText);
        visit("wordsNumAll", self.wordsNumAll);
    }

    static SimpleArticle from(const Article &a)
    {
        return {a.id, a.name, a.type, a.bookId, a.volumeId, a.wordsNumText, a.wordsNumAll};
    }
    qint64 getWordsNumBySetting() const;
    bool isNoVolume() const { return volumeId.isEmpty(); }
    bool operator==(const SimpleArticle &) const = default;
    ordered_json toJson() const { return RecordIo::toJson(*this); }
    static SimpleArticle fromJson(const ordered_json &map)
    {
        return RecordIo::fromJson<SimpleArticle>(map);
    }
};

// One article hit of a search.
struct ArticleSearchResult
{
    QString bookId;
    QString bookName;
    QString volumeName;
    QString articleId;
    QString articleName;
    QString snippet;
};
