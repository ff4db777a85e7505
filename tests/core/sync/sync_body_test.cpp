#include "core/sync/sync_from.h"

#include <gtest/gtest.h>

// The request body is written by hand into its buffer: it must be exactly the library's dump.
TEST(SyncBodyTest, TheBodyIsTheCompactDumpOfTheRequest)
{
    SyncFrom empty;
    EXPECT_EQ(empty.toBody(), QByteArray::fromStdString(empty.toJson().dump()));

    SyncFrom from;
    Article article;
    article.id = QStringLiteral("a1");
    article.sync = QStringLiteral("update");
    article.updateTime = 1'700'000'000'123;
    article.name = QStringLiteral("第1章 \"引号\"");
    article.text = QStringLiteral("夜很长。\n\t反斜杠\\ 控制") + QChar(0x01) + QStringLiteral(" 😀");
    from.data.articles = {article, article};
    Recycle recycle;
    recycle.id = QStringLiteral("r1");
    recycle.text = QStringLiteral("删掉的章节");
    from.data.recycles = {recycle};
    from.syncs.articleSyncs = {Sync{QStringLiteral("a1"), QStringLiteral("update"), 5},
                               Sync{QStringLiteral("a2"), QString(), 6}};
    const QByteArray body = from.toBody();
    EXPECT_EQ(body, QByteArray::fromStdString(from.toJson().dump()));
    EXPECT_TRUE(body.contains("\\u0001"));
    EXPECT_TRUE(body.contains("夜很长。\\n\\t反斜杠\\\\"));
}
