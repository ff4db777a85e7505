#pragma once

#include "core/database/base/base.h"
#include "core/database/base/record_io.h"

// An edit-history snapshot of an article's text (tb_history). Never pushed to the service.
struct History final : Base
{
    QString articleId;
    QString text;
    qint64 wordsNumText = 0;
    qint64 wordsNumAll = 0;

    template <typename Self, typename V> static void columns(Self &self, V &&visit)
    {
        baseFields(self, visit);
        visit("articleId", self.articleId);
        visit("wordsNumText", self.wordsNumText);
        visit("wordsNumAll", self.wordsNumAll);
        visit("text", self.text);
    }
    template <typename Self, typename V> static void jsonFields(Self &self, V &&visit)
    {
        baseFields(self, visit);
        visit("articleId", self.articleId);
        visit("text", self.text);
        visit("wordsNumText", self.wordsNumText);
        visit("wordsNumAll", self.wordsNumAll);
    }

    qint64 getWordsNumBySetting() const;
    bool operator==(const History &) const = default;
    ordered_json toMap() const { return RecordIo::toJson(*this); }
    ordered_json toJson() const { return toMap(); }
    static History fromJson(const ordered_json &map) { return RecordIo::fromJson<History>(map); }
};
