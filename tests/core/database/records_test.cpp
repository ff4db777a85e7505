#include "core/database/base/sync.h"
#include "core/database/tb_article/article.h"
#include "core/database/tb_book/book.h"
#include "core/database/tb_group/group.h"
#include "core/database/tb_history/history.h"
#include "core/database/tb_recycle/recycle.h"
#include "core/database/tb_stat/stat.h"
#include "core/database/tb_volume/volume.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "support/test_utils.h"

#include <gtest/gtest.h>

namespace {

template <typename T> std::vector<std::string> keysOf(const T &record)
{
    std::vector<std::string> keys;
    const ordered_json json = record.toJson();
    for (const auto &item : json.items())
        keys.push_back(item.key());
    return keys;
}

using Keys = std::vector<std::string>;

} // namespace

TEST(RecordsTest, JsonFormsCarryEveryStoredFieldInTheirOrder)
{
    const Keys base = {"id", "sync", "createTime", "updateTime"};
    auto with = [&](Keys more) {
        Keys all = base;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    EXPECT_EQ(keysOf(Group{}), with({"name", "seq", "remarks"}));
    Book book;
    book.volumeCount = 3;
    book.chapterCount = 4;
    book.wordsNum = 5;
    EXPECT_EQ(keysOf(book), with({"name", "author", "flag", "cover", "brief", "seq", "groupId"}));
    EXPECT_EQ(keysOf(Volume{}), with({"name", "bookId", "seq"}));
    EXPECT_EQ(keysOf(Article{}), with({"name", "type", "brief", "bookId", "volumeId", "text", "seq",
                                       "wordsNumText", "wordsNumAll"}));
    EXPECT_EQ(keysOf(History{}), with({"articleId", "text", "wordsNumText", "wordsNumAll"}));
    EXPECT_EQ(keysOf(Recycle{}),
              with({"name", "text", "type", "bookName", "wordsNumText", "wordsNumAll"}));
    EXPECT_EQ(keysOf(Stat{}), with({"date", "wordsTxtTotal", "wordsAllTotal", "wordsTxtInput",
                                    "wordsAllInput", "deviceId", "writeDuration", "idleDuration"}));
    EXPECT_EQ(keysOf(SimpleArticle{}),
              Keys({"id", "name", "type", "bookId", "volumeId", "wordsNumText", "wordsNumAll"}));
    EXPECT_EQ(keysOf(Sync{}), Keys({"id", "sync", "updateTime"}));
}

TEST(RecordsTest, JsonRoundTripsAndEmptyOrNullValuesReadAsDefaults)
{
    Article article;
    article.id = QStringLiteral("a");
    article.sync = QStringLiteral("add");
    article.createTime = 1;
    article.updateTime = 2;
    article.name = QStringLiteral("第一章");
    article.text = QStringLiteral("正文\n𠀀");
    article.seq = -3;
    article.wordsNumAll = 9;
    EXPECT_EQ(Article::fromJson(article.toJson()), article);

    const Article empty = Article::fromJson(ordered_json::object());
    EXPECT_EQ(empty, Article{});
    EXPECT_TRUE(empty.name.isEmpty());
    const ordered_json nulls = {{"name", nullptr}, {"seq", nullptr}, {"brief", nullptr}};
    EXPECT_EQ(Article::fromJson(nulls), Article{});
    EXPECT_EQ(Stat::fromJson(ordered_json::object()), Stat{});
}

TEST(RecordsTest, AValueOfTheWrongTypeFailsTheConversion)
{
    EXPECT_THROW(Book::fromJson({{"seq", "3"}}), DbError);
    EXPECT_THROW(Book::fromJson({{"name", 3}}), DbError);
    EXPECT_THROW(Stat::fromJson({{"date", 1.5}}), DbError);
    EXPECT_THROW(Sync::fromJson({{"updateTime", "1"}}), DbError);
    EXPECT_NO_THROW(Book::fromJson({{"seq", 3}, {"name", "x"}}));
}

TEST(RecordsTest, SortTitles)
{
    Book book;
    book.name = QStringLiteral("长夜");
    EXPECT_EQ(book.getSortTitle(), QStringLiteral("《长夜》"));
    Group group;
    EXPECT_EQ(group.getSortTitle(), QStringLiteral("分组："));
    group.name = QStringLiteral("玄幻");
    EXPECT_EQ(group.getSortTitle(), QStringLiteral("分组：玄幻"));
    // A name holding a right-to-left override is one isolated run inside the title; the record
    // keeps it as it is.
    book.name = QStringLiteral("长\u202E夜");
    EXPECT_EQ(book.getSortTitle(), QStringLiteral("《\u2068长\u202E夜\u2069》"));
    EXPECT_EQ(book.name, QStringLiteral("长\u202E夜"));
    group.name = QStringLiteral("玄\u202E幻");
    EXPECT_EQ(group.getSortTitle(), QStringLiteral("分组：\u2068玄\u202E幻\u2069"));
}

TEST(RecordsTest, WordsBySettingFollowTheSettingAtOnce)
{
    await(KvStore::init());
    Article article;
    article.wordsNumText = 3;
    article.wordsNumAll = 5;
    const SimpleArticle simple = SimpleArticle::from(article);
    History history;
    history.wordsNumText = 3;
    history.wordsNumAll = 5;
    SettingUtils::isOnlyTextMode().setValue(false);
    EXPECT_EQ(article.getWordsNumBySetting(), 5);
    EXPECT_EQ(simple.getWordsNumBySetting(), 5);
    SettingUtils::isOnlyTextMode().setValue(true);
    EXPECT_EQ(article.getWordsNumBySetting(), 3);
    EXPECT_EQ(simple.getWordsNumBySetting(), 3);
    EXPECT_EQ(history.getWordsNumBySetting(), 3);
}
