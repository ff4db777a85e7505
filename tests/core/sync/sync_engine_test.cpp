#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/sync_helper.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_history/history_helper.h"
#include "core/database/tb_recycle/recycle_dao.h"
#include "core/user/user_backup.h"
#include "core/user/user_prompts.h"
#include "core/utils/async_utils.h"
#include "sync_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <set>

namespace {
using Json = nlohmann::ordered_json;

Json bookRow(const char *id, const char *mark, const char *name, qint64 updateTime = 500)
{
    return Json{{"id", id},     {"sync", mark}, {"createTime", 1}, {"updateTime", updateTime},
                {"name", name}, {"author", ""}, {"flag", ""},      {"cover", ""},
                {"brief", ""},  {"seq", 0},     {"groupId", ""}};
}
} // namespace

class SyncEngineTest : public SyncFixture
{
};

TEST_F(SyncEngineTest, ApplyRulesByReplyMarkerAndLocalState)
{
    // Local state of the row before the apply: absent, in step, created, changed, deleted.
    // An "add" for an id stored here fails the apply, whatever the stored row holds.
    struct Case
    {
        const char *reply;
        const char *local; // nullptr: no such row
        const char *name;  // the stored name afterwards; nullptr: no row
        const char *mark;
        bool fails = false;
    };
    const Case cases[] = {
        {"add", nullptr, "新", ""},
        {"add", "", "旧", "", true},
        {"add", "add", "旧", "add", true},
        {"add", "update", "旧", "update", true},
        {"add", "del", "旧", "del", true},
        {"update", nullptr, nullptr, nullptr},
        {"update", "", "新", ""},
        {"update", "add", "旧", "add"},
        {"update", "update", "旧", "update"},
        {"update", "del", "旧", "del"},
        {"del", nullptr, nullptr, nullptr},
        {"del", "", nullptr, nullptr},
        {"del", "add", "旧", "add"},
        {"del", "update", "旧", "update"},
        {"del", "del", nullptr, nullptr},
        {"", "", "旧", ""},
        {"weird", nullptr, nullptr, nullptr},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString id = QStringLiteral("row%1").arg(++n);
        if (c.local)
            putBook(id, c.local, 100, QStringLiteral("旧"));
        Book incoming = Book::fromJson(bookRow("x", c.reply, "新"));
        incoming.id = id;
        const std::string label = std::string(c.reply) + " on " + (c.local ? c.local : "absent");
        bool failed = false;
        try {
            await(SyncHelper::syncToLocal(AppDb::bookDao(), QList<Book>{incoming}));
        } catch (const std::exception &) {
            failed = true;
        }
        EXPECT_EQ(failed, c.fails) << label;
        const std::optional<Book> stored = book(id);
        ASSERT_EQ(stored.has_value(), c.name != nullptr) << label;
        if (stored) {
            EXPECT_EQ(stored->name, QString::fromUtf8(c.name)) << label;
            EXPECT_EQ(stored->sync, QString::fromLatin1(c.mark)) << label;
        }
    }
}

TEST_F(SyncEngineTest, ARunPushesPendingRowsAndAppliesTheReply)
{
    putBook(QStringLiteral("b1"), "add", 100, QStringLiteral("新书"));
    putBook(QStringLiteral("clean"), "", 100);
    putArticle(QStringLiteral("a1"), "update", QStringLiteral("正文"));
    putArticle(QStringLiteral("gone"), "", QStringLiteral("被删的正文"));
    await(SyncHelper::deleteTableRecord(AppDb::articleDao(), QStringLiteral("gone")));
    // The service knows the deleted article, and another device added a book.
    service.table("articles")
        .insert(QStringLiteral("gone"), TestSyncService::Entry{Json{{"id", "gone"}}, false});
    service.table("books").insert(
        QStringLiteral("remote"),
        TestSyncService::Entry{bookRow("remote", "", "别处的书", 900), false});
    SyncNeed::isNeedSync().set(true);
    clearEvents();

    EXPECT_EQ(sync(true), (SyncResult{true, QStringLiteral("同步成功")}));
    EXPECT_EQ(toasts, strs({"同步成功"}));
    ASSERT_EQ(server.requestsTo("sync/all/v3").size(), 1);
    const Json sent = server.requestsTo("sync/all/v3").first().json();
    ASSERT_EQ(sent["data"]["books"].size(), 1u);
    EXPECT_EQ(sent["data"]["books"][0]["name"], "新书");
    ASSERT_EQ(sent["data"]["articles"].size(), 2u);
    for (const Json &row : sent["data"]["articles"]) {
        if (row["id"] == "gone") {
            EXPECT_EQ(row["sync"], "del");
            EXPECT_EQ(row["text"], "");
            EXPECT_EQ(row["name"], "第一章");
        }
    }
    EXPECT_EQ(sent["syncs"]["bookSyncs"].size(), 2u);
    EXPECT_EQ(sent["syncs"]["articleSyncs"].size(), 2u);
    const std::vector<std::string> keys{"groupSyncs",   "bookSyncs",    "volumeSyncs",
                                        "articleSyncs", "recycleSyncs", "statSyncs"};
    std::vector<std::string> order;
    for (const auto &item : sent["syncs"].items())
        order.push_back(item.key());
    EXPECT_EQ(order, keys);

    EXPECT_EQ(book(QStringLiteral("b1"))->sync, QString());
    EXPECT_EQ(article(QStringLiteral("a1"))->sync, QString());
    // The tombstone went only with the service's "del" echo; its stored text stayed until then.
    EXPECT_FALSE(article(QStringLiteral("gone")));
    EXPECT_EQ(book(QStringLiteral("remote"))->name, QStringLiteral("别处的书"));
    EXPECT_EQ(book(QStringLiteral("remote"))->sync, QString());
    EXPECT_FALSE(SyncNeed::isNeedSync().get());
    EXPECT_FALSE(SyncUtils::isSyncing().get());
    EXPECT_EQ(eventsOf<EventSyncSuccess>().size(), 1u);
}

TEST_F(SyncEngineTest, TwoLibrariesConverge)
{
    const QString first = path;
    putBook(QStringLiteral("mine"), "add", 100, QStringLiteral("甲的书"));
    ASSERT_TRUE(sync().success);

    // The second machine: an empty library of its own gets the book, renames it.
    AppDb::shutdown();
    await(AppDb::initAt(dir.filePath(QStringLiteral("second.db"))));
    ASSERT_TRUE(sync().success);
    ASSERT_TRUE(book(QStringLiteral("mine")));
    clock.advance(1000);
    Book renamed = *book(QStringLiteral("mine"));
    renamed.name = QStringLiteral("乙改的名");
    await(BookHelper::update(renamed, false));
    ASSERT_TRUE(sync().success);

    AppDb::shutdown();
    await(AppDb::initAt(first));
    ASSERT_TRUE(sync().success);
    EXPECT_EQ(book(QStringLiteral("mine"))->name, QStringLiteral("乙改的名"));
    EXPECT_EQ(book(QStringLiteral("mine"))->sync, QString());
}

// Install A deletes a chapter while install B has typed into it and not yet synced: B's next
// sync pushes the words, the service answers with the deletion, and B keeps its last text in
// its recycle bin (announced with the sync's success) instead of losing it with the row.
TEST_F(SyncEngineTest, ADeletionElsewhereKeepsTheWordsTypedHereInTheRecycleBin)
{
    const QString first = path;
    const QString second = dir.filePath(QStringLiteral("second.db"));
    putBook(QStringLiteral("b1"), "add", 100, QStringLiteral("雾港"));
    putArticle(QStringLiteral("a1"), "add", QStringLiteral("原文"));
    ASSERT_TRUE(sync().success);

    AppDb::shutdown();
    await(AppDb::initAt(second));
    ASSERT_TRUE(sync().success);
    ASSERT_TRUE(article(QStringLiteral("a1")));
    clock.advance(1000);
    (void)await(
        ArticleHelper::updateText(QStringLiteral("a1"), QStringLiteral("原文，又写了一段")));

    AppDb::shutdown();
    await(AppDb::initAt(first));
    clock.advance(1000);
    await(ArticleHelper::remove(*article(QStringLiteral("a1")), false));
    ASSERT_TRUE(sync().success);

    AppDb::shutdown();
    await(AppDb::initAt(second));
    clearEvents();
    ASSERT_TRUE(sync().success);
    EXPECT_FALSE(article(QStringLiteral("a1")));
    const QList<Recycle> bin =
        db([](DbConnection &c) { return AppDb::recycleDao().queryList(c, 0); });
    const auto kept = std::find_if(bin.cbegin(), bin.cend(), [](const Recycle &entry) {
        return entry.text == QStringLiteral("原文，又写了一段");
    });
    ASSERT_NE(kept, bin.cend());
    EXPECT_EQ(kept->name, QStringLiteral("第一章"));
    EXPECT_EQ(kept->bookName, QStringLiteral("雾港"));
    EXPECT_EQ(kept->sync, QStringLiteral("add"));
    const auto successes = eventsOf<EventSyncSuccess>();
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes.front().keptIds, QStringList{QStringLiteral("a1")});
    EXPECT_EQ(successes.front().keptNames, QStringList{QStringLiteral("第一章")});
}

TEST_F(SyncEngineTest, BadRepliesChangeNothing)
{
    HttpTimeouts::setCapForTesting(2000);
    putBook(QStringLiteral("b1"), "add", 100);
    putArticle(QStringLiteral("a1"), "", QStringLiteral("本地"));
    SyncNeed::isNeedSync().set(true);
    using Reply = TestHttpsServer::Reply;
    const Json noStats{{"groups", Json::array()},
                       {"books", Json::array()},
                       {"volumes", Json::array()},
                       {"articles", Json::array()},
                       {"recycles", Json::array()}};
    Json wrongType = noStats;
    wrongType["stats"] = Json::array();
    wrongType["articles"] = Json::array({Json{{"id", "a1"}, {"sync", "update"}, {"text", 5}}});
    struct Case
    {
        std::function<Reply()> reply;
        const char *msg;
    };
    const Case cases[] = {
        {[] { return TestHttpsServer::raw("{}", 500); }, "网络响应错误500"},
        {[] { return TestHttpsServer::raw(R"({"code":1001,"msg":"请求过于频繁"})"); },
         "请求过于频繁"},
        {[&] { return TestHttpsServer::ok(noStats); }, "HTTP：数据返回错误"},
        {[&] { return TestHttpsServer::ok(wrongType); }, "HTTP：数据返回错误"},
        {[] { return TestHttpsServer::raw("<html>"); }, "HTTP：数据返回错误"},
        {[] {
             Reply r;
             r.mode = Reply::Mode::neverAnswer;
             return r;
         },
         "网络响应超时"},
        {[] {
             Reply r = TestHttpsServer::raw(QByteArray(50000, ' '));
             r.mode = Reply::Mode::dropMidReply;
             return r;
         },
         "连接被中断"},
    };
    for (const Case &c : cases) {
        server.on("sync/all/v3", [&](const auto &) { return c.reply(); });
        EXPECT_EQ(sync(), (SyncResult{false, QString::fromUtf8(c.msg)})) << c.msg;
        EXPECT_EQ(book(QStringLiteral("b1"))->sync, QStringLiteral("add")) << c.msg;
        EXPECT_EQ(article(QStringLiteral("a1"))->text, QStringLiteral("本地")) << c.msg;
        EXPECT_TRUE(SyncNeed::isNeedSync().get()) << c.msg;
        EXPECT_FALSE(SyncUtils::isSyncing().get()) << c.msg;
    }
    server.setStallHandshake(true);
    EXPECT_EQ(sync().msg, QStringLiteral("网络连接超时"));
    EXPECT_EQ(book(QStringLiteral("b1"))->sync, QStringLiteral("add"));
}

TEST_F(SyncEngineTest, UnknownKeysAreIgnoredAndARepeatedRowIsStoredOnce)
{
    putBook(QStringLiteral("kept"), "", 100, QStringLiteral("留着的书"));
    putArticle(QStringLiteral("twice-updated"), "", QStringLiteral("旧正文"));
    Json odd = bookRow("odd", "add", "有怪键的书");
    odd["color"] = "red";
    odd["name\"); DROP TABLE tb_book; --"] = "x";
    Json added1 =
        Json{{"id", "added"},    {"sync", "add"},     {"createTime", 1},  {"updateTime", 600},
             {"name", "第一版"}, {"type", "chapter"}, {"bookId", "kept"}, {"text", "一"}};
    Json updated1 = added1;
    updated1["id"] = "twice-updated";
    updated1["sync"] = "update";
    updated1["text"] = "新正文一";
    Json updated2 = updated1;
    updated2["text"] = "新正文二";
    const Json reply{
        {"groups", Json::array()},   {"books", Json::array({odd})},
        {"volumes", Json::array()},  {"articles", Json::array({added1, updated1, updated2})},
        {"recycles", Json::array()}, {"stats", Json::array()}};
    server.on("sync/all/v3", [&](const auto &) { return TestHttpsServer::ok(reply); });

    EXPECT_EQ(sync(), (SyncResult{true, QStringLiteral("同步成功")}));
    ASSERT_TRUE(book(QStringLiteral("odd")));
    EXPECT_EQ(book(QStringLiteral("odd"))->name, QStringLiteral("有怪键的书"));
    EXPECT_EQ(book(QStringLiteral("kept"))->name, QStringLiteral("留着的书"));
    ASSERT_TRUE(article(QStringLiteral("added")));
    EXPECT_EQ(article(QStringLiteral("added"))->name, QStringLiteral("第一版"));
    // In the order they came: the later copy wins.
    EXPECT_EQ(article(QStringLiteral("twice-updated"))->text, QStringLiteral("新正文二"));
    const auto count = db([](DbConnection &c) {
        DbStatement q = c.prepare("SELECT COUNT(*) FROM tb_article WHERE id IN "
                                  "('added', 'twice-updated')");
        return q.step() ? q.int64(0) : -1;
    });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(
        db([](DbConnection &c) { return c.queryColumn("SELECT id FROM tb_book ORDER BY id"); }),
        strs({"kept", "odd"}));
    EXPECT_FALSE(SyncNeed::isNeedSync().get());
}

TEST_F(SyncEngineTest, AFailingApplyRollsBackTheMarkersAndTheRows)
{
    putBook(QStringLiteral("b1"), "add", 100);
    db([](DbConnection &c) {
        c.execScript("CREATE TRIGGER refuse BEFORE INSERT ON tb_volume WHEN NEW.name = 'boom' "
                     "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    });
    service.editReply = [](Json &reply) {
        reply["books"].push_back(bookRow("new", "add", "新书"));
        reply["volumes"].push_back(Json{{"id", "v"}, {"sync", "add"}, {"name", "boom"}});
    };
    const SyncResult result = sync(true);
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.msg.contains(QStringLiteral("refused by the test")));
    EXPECT_EQ(toasts.last(), QStringLiteral("同步失败：") + result.msg);
    EXPECT_EQ(book(QStringLiteral("b1"))->sync, QStringLiteral("add"));
    EXPECT_FALSE(book(QStringLiteral("new")));
}

TEST_F(SyncEngineTest, AnAddForAnIdStoredHereFailsTheRunAndTheLocalRowKeepsItsChange)
{
    // The book is in step with the service, then renamed here; the run pushes the rename and
    // the service answers with an "add" of the same id under another name. A second case: an
    // "add" that comes twice in one reply.
    struct Case
    {
        const char *label;
        std::function<void(Json &reply)> edit;
    };
    const Case cases[] = {
        {"an add for the renamed book",
         [](Json &reply) {
             reply["books"].push_back(bookRow("b1", "add", "别处的名字", 900));
         }},
        {"the same add twice",
         [](Json &reply) {
             reply["books"].push_back(bookRow("twice", "add", "第一版", 900));
             reply["books"].push_back(bookRow("twice", "add", "第二版", 901));
         }},
    };
    putBook(QStringLiteral("b1"), "", 100, QStringLiteral("原名"));
    service.table("books").insert(QStringLiteral("b1"),
                                  TestSyncService::Entry{bookRow("b1", "", "原名", 100), false});
    Book renamed = *book(QStringLiteral("b1"));
    renamed.name = QStringLiteral("这里改的名字");
    await(BookHelper::update(renamed, true));
    ASSERT_EQ(book(QStringLiteral("b1"))->sync, QStringLiteral("update"));
    for (const Case &c : cases) {
        toasts.clear();
        SyncNeed::isNeedSync().set(true);
        service.editReply = c.edit;
        const SyncResult result = sync(true);
        EXPECT_FALSE(result.success) << c.label;
        EXPECT_FALSE(result.msg.isEmpty()) << c.label;
        EXPECT_EQ(toasts, QStringList{QStringLiteral("同步失败：") + result.msg}) << c.label;
        EXPECT_EQ(book(QStringLiteral("b1"))->name, QStringLiteral("这里改的名字")) << c.label;
        EXPECT_EQ(book(QStringLiteral("b1"))->sync, QStringLiteral("update")) << c.label;
        EXPECT_FALSE(book(QStringLiteral("twice"))) << c.label;
        EXPECT_TRUE(SyncNeed::isNeedSync().get()) << c.label;
    }
}

TEST_F(SyncEngineTest, ChangesDuringThePushStayPending)
{
    putArticle(QStringLiteral("a1"), "update", QStringLiteral("推送的"));
    service.editReply = [](Json &reply) {
        // The service answers with an older version of the row being edited here.
        reply["articles"].push_back(
            Json{{"id", "a1"}, {"sync", "update"}, {"text", "服务端的"}, {"updateTime", 50}});
    };
    server.on("sync/all/v3", [this](const TestHttpsServer::Request &request) {
        // The writer types while the request is on its way.
        await(ArticleHelper::updateText(QStringLiteral("a1"), QStringLiteral("推送后又改的")));
        Json reply = TestSyncService::handle(serviceRows, request.json());
        service.editReply(reply);
        TestHttpsServer::Reply r = TestHttpsServer::ok(reply);
        r.delayMs = 100;
        return r;
    });
    clock.advance(5000);
    ASSERT_TRUE(sync().success);
    EXPECT_EQ(article(QStringLiteral("a1"))->text, QStringLiteral("推送后又改的"));
    EXPECT_EQ(article(QStringLiteral("a1"))->sync, QStringLiteral("update"));
    EXPECT_TRUE(SyncNeed::isNeedSync().get());
    // The text that arrived is not lost: it is a snapshot of the chapter.
    QStringList snapshots;
    for (const History &snapshot : await(HistoryHelper::queryList(QStringLiteral("a1"))))
        snapshots << snapshot.text;
    EXPECT_TRUE(snapshots.contains(QStringLiteral("服务端的")))
        << snapshots.join(u'|').toStdString();
}

// A pushed deletion keeps its "del" marker until the service answers "del" for that row: a
// reply that leaves the deletion out, or answers "update" for it, neither brings the deleted
// book or chapter back nor clears the marker, so the next run pushes the deletion again.
TEST_F(SyncEngineTest, ADeletionStaysDeletedUntilTheServiceConfirmsIt)
{
    putBook(QStringLiteral("b1"), "add", 100, QStringLiteral("留下的书"));
    putBook(QStringLiteral("gone"), "add", 100, QStringLiteral("删掉的书"));
    putArticle(QStringLiteral("a1"), "add", QStringLiteral("删掉的章的正文"));
    ASSERT_TRUE(sync().success);
    ASSERT_EQ(book(QStringLiteral("gone"))->sync, QString());
    await(BookHelper::remove(*book(QStringLiteral("gone"))));
    await(ArticleHelper::remove(*article(QStringLiteral("a1")), true));
    ASSERT_EQ(book(QStringLiteral("gone"))->sync, QStringLiteral("del"));
    ASSERT_EQ(article(QStringLiteral("a1"))->sync, QStringLiteral("del"));

    struct Case
    {
        const char *reply;
        std::function<void(Json &)> bend;
    };
    const char *const lists[] = {"books", "articles"};
    const Case cases[] = {
        {"leaves the deletion out",
         [&](Json &reply) {
             for (const char *list : lists) {
                 Json kept = Json::array();
                 for (const Json &row : reply[list]) {
                     if (row["sync"] != "del")
                         kept.push_back(row);
                 }
                 reply[list] = kept;
             }
         }},
        {"answers update for it",
         [&](Json &reply) {
             for (const char *list : lists) {
                 for (Json &row : reply[list]) {
                     if (row["sync"] != "del")
                         continue;
                     row["sync"] = "update";
                     row["updateTime"] = 9'000'000'000'000LL;
                     row["name"] = "服务端的名字";
                     row["text"] = "服务端的正文";
                 }
             }
         }},
    };
    // The deletions the last request pushed.
    const auto pushedDeletions = [&] {
        const Json sent = server.requestsTo("sync/all/v3").last().json();
        std::set<std::string> ids;
        for (const char *list : lists) {
            for (const Json &row : sent["data"][list]) {
                if (row["sync"] == "del")
                    ids.insert(row["id"].get<std::string>());
            }
        }
        return ids;
    };
    const std::set<std::string> deletions{"gone", "a1"};
    for (const Case &c : cases) {
        service.editReply = c.bend;
        ASSERT_TRUE(sync().success) << c.reply;
        EXPECT_EQ(pushedDeletions(), deletions) << c.reply;
        EXPECT_EQ(book(QStringLiteral("gone"))->sync, QStringLiteral("del")) << c.reply;
        EXPECT_EQ(book(QStringLiteral("gone"))->name, QStringLiteral("删掉的书")) << c.reply;
        EXPECT_EQ(article(QStringLiteral("a1"))->sync, QStringLiteral("del")) << c.reply;
        EXPECT_FALSE(await(BookHelper::queryById(QStringLiteral("gone")))) << c.reply;
        EXPECT_FALSE(await(ArticleHelper::queryById(QStringLiteral("a1")))) << c.reply;
        QStringList shelf;
        for (const Book &b : await(BookHelper::queryAll()))
            shelf << b.id;
        EXPECT_EQ(shelf, strs({"b1"})) << c.reply;
    }

    // Pushed once more, the service's own "del" removes the tombstones.
    service.editReply = {};
    ASSERT_TRUE(sync().success);
    EXPECT_EQ(pushedDeletions(), deletions);
    EXPECT_FALSE(book(QStringLiteral("gone")));
    EXPECT_FALSE(article(QStringLiteral("a1")));
}

TEST_F(SyncEngineTest, SigningOutDuringARunWritesNothing)
{
    putBook(QStringLiteral("b1"), "", 100);
    server.on("sync/all/v3", [](const auto &) {
        Json reply{
            {"groups", Json::array()},   {"books", Json::array({bookRow("late", "add", "迟到")})},
            {"volumes", Json::array()},  {"articles", Json::array()},
            {"recycles", Json::array()}, {"stats", Json::array()}};
        TestHttpsServer::Reply r = TestHttpsServer::ok(reply);
        r.delayMs = 300;
        return r;
    });
    std::optional<SyncResult> result;
    unawaitedCall([&]() -> QCoro::Task<> { result = co_await SyncUtils::syncAll(false); });
    waitUntil([&] { return !server.requestsTo("sync/all/v3").isEmpty(); });
    await(UserUtils::exitLogin());
    waitUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (SyncResult{false, QStringLiteral("请先登录")}));
    EXPECT_FALSE(book(QStringLiteral("late")));
    EXPECT_FALSE(book(QStringLiteral("b1")));
    EXPECT_FALSE(UserUtils::hasLogin());
}

TEST_F(SyncEngineTest, OneRunAtATimeAndItsToasts)
{
    server.on("sync/all/v3", [this](const TestHttpsServer::Request &request) {
        TestHttpsServer::Reply r =
            TestHttpsServer::ok(TestSyncService::handle(serviceRows, request.json()));
        r.delayMs = 100;
        return r;
    });
    std::optional<SyncResult> first;
    std::optional<SyncResult> second;
    unawaitedCall([&]() -> QCoro::Task<> { first = co_await SyncUtils::syncAll(true); });
    EXPECT_TRUE(SyncUtils::isSyncing().get());
    second = sync(true);
    TestUtils::drainEvents();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(server.requestsTo("sync/all/v3").size(), 1);
    EXPECT_EQ(toasts, strs({"同步成功"}));

    // A silent run joined by a caller that wants toasts: that caller shows the outcome.
    toasts.clear();
    unawaitedCall([&]() -> QCoro::Task<> { first = co_await SyncUtils::syncAll(false); });
    second = sync(true);
    EXPECT_EQ(server.requestsTo("sync/all/v3").size(), 2);
    EXPECT_EQ(toasts, strs({"同步成功"}));
}

// After a sign-in: one run that tells its outcome, then the timers run (core has no loading
// dialog to show, so the run goes without one).
TEST_F(SyncEngineTest, ASignInSyncsOnceAndStartsTheTimers)
{
    SyncUtils::stopSyncService();
    await(SyncUtils::loginSuccessSync());
    EXPECT_EQ(server.requestsTo("sync/all/v3").size(), 1);
    EXPECT_EQ(toasts, strs({"同步成功"}));
    EXPECT_TRUE(SyncUtils::isSyncServiceRunning());
}

TEST_F(SyncEngineTest, OfflineAndSignedOut)
{
    connectivity = {QStringLiteral("none")};
    std::optional<SyncResult> result;
    unawaitedCall([&]() -> QCoro::Task<> { result = co_await SyncUtils::syncAll(true); });
    TestUtils::drainEvents();
    EXPECT_TRUE(SyncUtils::isSyncing().get());
    EXPECT_FALSE(result);
    clock.advance(199);
    EXPECT_FALSE(result);
    clock.advance(1);
    TestUtils::drainEvents();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (SyncResult{false, QStringLiteral("无网络连接")}));
    EXPECT_EQ(toasts, strs({"同步失败：无网络连接"}));
    EXPECT_FALSE(SyncUtils::isSyncing().get());
    EXPECT_TRUE(server.requests().isEmpty());

    await(UserUtils::exitLogin());
    toasts.clear();
    EXPECT_EQ(sync(false).msg, QStringLiteral("请先登录"));
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_EQ(sync(true).msg, QStringLiteral("请先登录"));
    EXPECT_EQ(toasts, strs({"请先登录"}));
}

TEST_F(SyncEngineTest, TimersAndResume)
{
    SyncUtils::startSyncService();
    ASSERT_TRUE(SyncUtils::isSyncServiceRunning());
    auto runs = [this] {
        return server.requestsTo("sync/all/v3").size();
    };
    // Runs that should not come are given a moment; those that should are waited for.
    auto settle = [&](qsizetype expected) {
        waitUntil([&] { return runs() >= expected; }, expected == runs() ? 300 : 10'000);
        waitUntil([] { return !SyncUtils::isSyncing().get(); });
    };
    // Nothing pending: the 60 s check sends nothing; a lone statistics row does not count.
    db([](DbConnection &c) {
        c.execScript("INSERT INTO tb_stat (id, sync, date, updateTime) VALUES ('s1', 'add', 1, 1)");
    });
    clock.advance(60'000);
    settle(0);
    EXPECT_EQ(runs(), 0);
    // Focus coming back restarts nothing: the full sync still comes 600 s after the start.
    clock.advance(300'000);
    SyncUtils::onLifecycleChanged(AppLifecycleState::resumed);
    clock.advance(240'000);
    settle(1);
    EXPECT_EQ(runs(), 1);

    // A pending chapter goes out with the next 60 s check.
    putArticle(QStringLiteral("a1"), "update", QStringLiteral("新"));
    clock.advance(60'000);
    settle(2);
    EXPECT_EQ(runs(), 2);

    // Resume bounds: exactly 600,000 ms away starts no run, one more does.
    struct Case
    {
        qint64 away;
        qsizetype runsAfter;
    };
    SyncUtils::stopSyncService();
    for (const Case c : {Case{600'000, 2}, Case{600'001, 3}}) {
        SyncUtils::markInBackground();
        clock.advance(c.away);
        await(SyncUtils::checkResumeSync());
        settle(c.runsAfter);
        EXPECT_EQ(runs(), c.runsAfter) << c.away;
    }
    EXPECT_TRUE(toasts.isEmpty());
    // Away 12 hours and a millisecond: a run with toasts.
    SyncUtils::markInBackground();
    clock.advance(43'200'001);
    unawaited(SyncUtils::checkResumeSync());
    settle(4);
    clock.advance(300);
    TestUtils::drainEvents();
    EXPECT_EQ(runs(), 4);
    EXPECT_EQ(toasts, strs({"同步成功"}));

    // Paused: timers stop and pending changes go out.
    SyncUtils::startSyncService();
    putArticle(QStringLiteral("a2"), "add", QStringLiteral("又一章"));
    SyncUtils::onLifecycleChanged(AppLifecycleState::paused);
    settle(5);
    EXPECT_EQ(runs(), 5);
    EXPECT_FALSE(SyncUtils::isSyncServiceRunning());
}

TEST_F(SyncEngineTest, CoversAreUploadedFromTheCoverFolderOnly)
{
    QDir().mkpath(BookHelper::coverDir());
    const QString mine = QDir(BookHelper::coverDir()).filePath(QStringLiteral("c1.png"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(mine));
    const QString foreign = dir.filePath(QStringLiteral("elsewhere.png"));
    ASSERT_TRUE(picture.save(foreign));
    putBook(QStringLiteral("b1"), "", 100, QStringLiteral("有封面"), mine);
    putBook(QStringLiteral("b2"), "add", 100, QStringLiteral("别的机器的路径"), foreign);
    int uploads = 0;
    bool failUpload = true;
    server.on("oss/upload", [&](const auto &) {
        ++uploads;
        return failUpload ? TestHttpsServer::raw(R"({"code":3,"msg":"存储已满"})")
                          : TestHttpsServer::ok(Json("https://cdn.example/c1.png"));
    });

    // A failed upload keeps the local file; the sent copy carries "".
    ASSERT_TRUE(sync(true).success);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(toasts, strs({"封面同步失败：存储已满", "同步成功"}));
    EXPECT_EQ(book(QStringLiteral("b1"))->cover, mine);
    const Json firstPush = server.requestsTo("sync/all/v3").last().json();
    for (const Json &row : firstPush["data"]["books"])
        EXPECT_EQ(row["cover"], "");

    // Next run: uploaded, the address is stored and pushed.
    failUpload = false;
    ASSERT_TRUE(sync().success);
    EXPECT_EQ(uploads, 2);
    EXPECT_EQ(book(QStringLiteral("b1"))->cover, QStringLiteral("https://cdn.example/c1.png"));
    const Json sent = server.requestsTo("sync/all/v3").last().json()["data"]["books"];
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["cover"], "https://cdn.example/c1.png");
}

// A library moved from another machine names its covers where they were: the file of that
// name in this cover folder is the one uploaded, and the row then holds the address.
TEST_F(SyncEngineTest, ACoverOfALibraryMovedFromElsewhereIsUploadedFromTheCoverFolderHere)
{
    QDir().mkpath(BookHelper::coverDir());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QDir(BookHelper::coverDir()).filePath(QStringLiteral("c3.png"))));
    putBook(QStringLiteral("b3"), "add", 100, QStringLiteral("搬来的书"),
            QStringLiteral("/home/old/.local/share/quorvel/cover/c3.png"));
    int uploads = 0;
    server.on("oss/upload", [&](const auto &) {
        ++uploads;
        return TestHttpsServer::ok(Json("https://cdn.example/c3.png"));
    });
    ASSERT_TRUE(sync().success);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(book(QStringLiteral("b3"))->cover, QStringLiteral("https://cdn.example/c3.png"));
}

TEST_F(SyncEngineTest, SigningOutWithPendingRowsKeepsACopy)
{
    QStringList messages;
    UserPrompts::current().message = [&](QString title, QString message, QString button, bool) {
        messages << title << message << button;
    };
    putArticle(QStringLiteral("a1"), "update", QStringLiteral("还没同步的一章"));
    unawaited(UserUtils::exitLogin(QStringLiteral("登录已失效")));
    TestUtils::drainEvents();
    waitUntil([&] { return !article(QStringLiteral("a1")); });
    EXPECT_FALSE(UserUtils::hasLogin());
    EXPECT_TRUE(messages.isEmpty());
    clock.advance(500);
    TestUtils::drainEvents();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], QStringLiteral("提示"));
    const QString prefix = QStringLiteral("登录已失效\n未同步的修改已备份至：");
    ASSERT_TRUE(messages[1].startsWith(prefix)) << messages[1].toStdString();
    const QString copy = messages[1].mid(prefix.size());
    EXPECT_TRUE(copy.startsWith(UserBackup::backupDir()));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(QStringLiteral("还没同步的一章").toUtf8()));
    UserPrompts::current().message = {};
}

TEST_F(SyncEngineTest, AForcedSignOutWithoutACopyKeepsTheWriterSignedIn)
{
    QStringList messages;
    UserPrompts::current().message = [&](QString, QString message, QString, bool) {
        messages << message;
    };
    // A file where the backup folder should be: no copy can be made.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(UserBackup::backupDir()).absolutePath()));
    QFile blocker(UserBackup::backupDir());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    putArticle(QStringLiteral("a1"), "update", QStringLiteral("还没同步的一章"));
    const quint64 before = UserUtils::session();

    // The message comes 500 ms later on the application clock.
    bool done = false;
    auto signingOut = [&]() -> QCoro::Task<> {
        co_await UserUtils::exitLogin(QStringLiteral("登录已失效"));
        done = true;
    };
    unawaited(signingOut());
    waitUntil([&] {
        clock.advance(100);
        return done;
    });
    ASSERT_TRUE(done);
    ASSERT_TRUE(UserUtils::hasLogin());
    EXPECT_EQ(UserUtils::user().get()->token, QStringLiteral("token-of-the-writer"));
    ASSERT_TRUE(article(QStringLiteral("a1")));
    EXPECT_EQ(article(QStringLiteral("a1"))->sync, QStringLiteral("update"));
    ASSERT_EQ(messages.size(), 1);
    const QStringList lines = messages.first().split(u'\n');
    ASSERT_EQ(lines.size(), 3) << messages.first().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("登录已失效"));
    // The reason as SQLite gave it, after the fixed words.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("未同步的修改备份失败：")));
    EXPECT_GT(lines[1].size(), QStringLiteral("未同步的修改备份失败：").size());
    EXPECT_EQ(lines[2], QStringLiteral("为免未同步的修改同步到其他账号，暂不退出登录"));
    // A run that was under way writes nothing, yet the writer can sync again.
    EXPECT_NE(UserUtils::session(), before);
    EXPECT_TRUE(sync().success);
    EXPECT_EQ(article(QStringLiteral("a1"))->sync, QString());

    // Once a copy can be made the sign-out goes ahead.
    putArticle(QStringLiteral("a2"), "add", QStringLiteral("又一章"));
    ASSERT_TRUE(QFile::remove(UserBackup::backupDir()));
    unawaited(UserUtils::exitLogin(QStringLiteral("登录已失效")));
    waitUntil([&] { return !article(QStringLiteral("a2")); });
    EXPECT_FALSE(UserUtils::hasLogin());
    EXPECT_FALSE(article(QStringLiteral("a2")));
    UserPrompts::current().message = {};
}
