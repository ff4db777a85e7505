#include "core/beans/sync_from.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (char16_t unit : list)
        text.append(QChar(unit));
    return text;
}

// A request with a row of every table, holding the texts a writer can type or paste.
SyncFrom trickyRequest()
{
    const QString tricky = QStringLiteral("夜很长。\n\t\"引号\" 反斜杠\\ 控制") + QChar(0x01) +
                           QChar(0x1F) + QChar(0x7F) + QStringLiteral(" 😀 ") + QChar(0x2028) +
                           QChar(0x2029) + QStringLiteral("\r\n/</script>");
    const QString brokenPairs = units({u'a', 0xD83D, u'b', 0xDE00, 0xDE00, 0xD83D});
    SyncFrom from;
    Article article;
    article.id = QStringLiteral("a1");
    article.sync = QStringLiteral("update");
    article.createTime = std::numeric_limits<qint64>::max();
    article.updateTime = 1'700'000'000'123;
    article.name = QStringLiteral("第1章 \"引号\"");
    article.text = tricky;
    article.seq = -1;
    article.wordsNumText = std::numeric_limits<qint64>::min();
    Article empty;
    from.data.articles = {article, empty, article};
    from.data.articles[2].text = brokenPairs;
    Book book;
    book.id = QStringLiteral("b1");
    book.name = tricky;
    book.cover = QStringLiteral("https://x/c.jpg?a=1&b=\"2\"");
    from.data.books = {book};
    Group group;
    group.name = QStringLiteral("分组\\");
    from.data.groups = {group};
    Volume volume;
    volume.name = QStringLiteral("卷一\b\f");
    from.data.volumes = {volume};
    Recycle recycle;
    recycle.id = QStringLiteral("r1");
    recycle.text = QStringLiteral("删掉的章节") + QChar(0x00);
    from.data.recycles = {recycle};
    Stat stat;
    stat.date = 1'699'977'600'000;
    stat.deviceId = QStringLiteral("dev");
    from.data.stats = {stat};
    from.syncs.articleSyncs = {Sync{QStringLiteral("a1"), QStringLiteral("update"), 5},
                               Sync{QStringLiteral("a2"), QString(), 6}};
    from.syncs.statSyncs = {Sync{QStringLiteral("s\"1"), QStringLiteral("del"), -7}};
    return from;
}
} // namespace

// The request body is written straight from the rows: it must be exactly the library's dump
// of the request's tree, the bytes the service has always been sent.
TEST(SyncBodyTest, TheBodyIsTheCompactDumpOfTheRequest)
{
    SyncFrom empty;
    EXPECT_EQ(empty.toBody(), QByteArray::fromStdString(empty.toJson().dump()));
    EXPECT_EQ(
        empty.toBody(),
        QByteArray(R"({"data":{"groups":[],"books":[],"volumes":[],"articles":[],)"
                   R"("recycles":[],"stats":[]},"syncs":{"groupSyncs":[],"bookSyncs":[],)"
                   R"("volumeSyncs":[],"articleSyncs":[],"recycleSyncs":[],"statSyncs":[]}})"));

    const SyncFrom from = trickyRequest();
    const QByteArray body = from.toBody();
    EXPECT_EQ(body.toStdString(), from.toJson().dump());
    EXPECT_TRUE(body.contains(R"("text":"夜很长。\n\t\"引号\" 反斜杠\\ 控制\u0001\u001f)"));
    EXPECT_TRUE(body.contains(R"({"id":"s\"1","sync":"del","updateTime":-7})"));
    EXPECT_TRUE(body.contains(R"("seq":-1,"wordsNumText":-9223372036854775808,"wordsNumAll":0)"));
}

TEST(SyncBodyTest, TheBodyReadsBackAsTheRows)
{
    const SyncFrom from = trickyRequest();
    const ordered_json read = ordered_json::parse(from.toBody().toStdString());
    const SyncTableData data = SyncTableData::fromJson(read.at("data"));
    EXPECT_EQ(data.articles[0], from.data.articles[0]);
    EXPECT_EQ(data.books[0], from.data.books[0]);
    EXPECT_EQ(data.recycles[0], from.data.recycles[0]);
    EXPECT_EQ(data.stats[0], from.data.stats[0]);
}
