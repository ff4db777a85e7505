#include "core/user/user_prompts.h"
#include "core/utils/async_utils.h"
#include "core/utils/path_utils.h"
#include "sync_fixture.h"

#include <QDirIterator>
#include <QFile>

TEST(UserRecordTest, StrictReaderAndOrderedWriter)
{
    using Json = nlohmann::ordered_json;
    const Json full{{"token", "t"},
                    {"id", 9},
                    {"source", "phone"},
                    {"phone", "13800000000"},
                    {"password", ""},
                    {"qqUnionid", "q"},
                    {"wxUnionid", ""},
                    {"appleUid", ""},
                    {"nickName", "甲"},
                    {"avatar", "https://a"},
                    {"sex", 1},
                    {"realName", ""},
                    {"idCard", ""},
                    {"createTime", 1700},
                    {"frozen", "true"},
                    {"loginExpired", 1},
                    {"loginExpiredReason", "换了设备"},
                    {"extra", Json::array({1})}};
    const std::optional<User> user = User::fromMap(full);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, 9);
    EXPECT_TRUE(user->frozen);
    EXPECT_TRUE(user->loginExpired);
    EXPECT_EQ(user->nickName, QStringLiteral("甲"));

    std::vector<std::string> keys;
    const Json written = user->toMap();
    for (const auto &item : written.items())
        keys.push_back(item.key());
    const std::vector<std::string> expected{"token",
                                            "id",
                                            "source",
                                            "phone",
                                            "password",
                                            "qqUnionid",
                                            "wxUnionid",
                                            "appleUid",
                                            "nickName",
                                            "avatar",
                                            "sex",
                                            "realName",
                                            "idCard",
                                            "createTime",
                                            "frozen",
                                            "loginExpired",
                                            "loginExpiredReason"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(User::fromJsonStr(user->toJsonStr()), user);

    struct Case
    {
        Json map;
        bool readable;
        bool frozen;
    };
    const Case cases[] = {
        {Json{{"id", "9"}}, false, false},  {Json{{"token", 5}}, false, false},
        {Json{{"sex", 1.5}}, false, false}, {Json{{"frozen", "false"}}, true, false},
        {Json{{"frozen", 2}}, true, false}, {Json{{"frozen", true}}, true, true},
        {Json::object(), true, false},      {Json::array(), false, false},
    };
    for (const Case &c : cases) {
        const std::optional<User> read = User::fromMap(c.map);
        EXPECT_EQ(read.has_value(), c.readable) << c.map.dump();
        if (read) {
            EXPECT_EQ(read->frozen, c.frozen) << c.map.dump();
        }
    }
    const std::optional<User> empty = User::fromMap(Json::object());
    EXPECT_EQ(empty->id, -1);
    EXPECT_FALSE(User::fromJsonStr(QString()));
    EXPECT_FALSE(User::fromJsonStr(QStringLiteral("{not json")));
}

class UserStateTest : public SyncFixture
{
};

TEST_F(UserStateTest, TheTokenNeverLandsInAFile)
{
    const QByteArray token = "token-of-the-writer";
    putBook(QStringLiteral("b1"), "add", 100);
    ASSERT_TRUE(sync().success);
    await(UserUtils::exitLogin());
    KvStore::sync();
    for (const QString &folder :
         {PathUtils::applicationSupportPath(), PathUtils::temporaryPath(), dir.path()}) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_FALSE(file.readAll().contains(token)) << file.fileName().toStdString();
        }
    }
    EXPECT_FALSE(UserUtils::getUserFromLocal());
}

TEST_F(UserStateTest, ARefreshSignsOutAFrozenOrExpiredAccount)
{
    QStringList messages;
    UserPrompts::current().message = [&](QString, QString message, QString, bool) {
        messages << message;
    };
    struct Case
    {
        nlohmann::ordered_json record;
        const char *message;
    };
    const Case cases[] = {
        {{{"token", "t2"}, {"id", 42}, {"frozen", "true"}}, "此账号已注销！"},
        {{{"token", "t2"}, {"id", 42}, {"loginExpired", true}}, "登录已失效"},
        {{{"token", "t2"},
          {"id", 42},
          {"loginExpired", true},
          {"loginExpiredReason", "已在别处登录"}},
         "已在别处登录"},
    };
    for (const Case &c : cases) {
        signIn(QStringLiteral("t1"));
        messages.clear();
        server.on("user/get", [&](const auto &) { return TestHttpsServer::ok(c.record); });
        bool done = false;
        unawaitedCall([&]() -> QCoro::Task<> {
            co_await UserUtils::refreshUser();
            done = true;
        });
        waitUntil([] { return !UserUtils::hasLogin(); });
        waitUntil([&] { return clock.pendingTimers() > 0; });
        EXPECT_FALSE(UserUtils::hasLogin()) << c.message;
        EXPECT_TRUE(messages.isEmpty());
        clock.advance(500);
        waitUntil([&] { return done; });
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
    }

    // An unreadable record changes nothing.
    signIn(QStringLiteral("t1"));
    server.on("user/get", [](const auto &) {
        return TestHttpsServer::ok(nlohmann::ordered_json{{"id", "42"}});
    });
    await(UserUtils::refreshUser());
    EXPECT_TRUE(UserUtils::hasLogin());
    EXPECT_EQ(UserUtils::user().get()->token, QStringLiteral("t1"));
    UserPrompts::current().message = {};
}

TEST_F(UserStateTest, SigningOutPushesEveryPendingRowFirst)
{
    QStringList messages;
    UserPrompts::current().message = [&](QString title, QString, QString, bool) {
        messages << title;
    };
    UserPrompts::current().confirm = [](QString, QString, QString, QString) -> QCoro::Task<bool> {
        co_return true;
    };
    auto signOut = [&] {
        bool done = false;
        unawaitedCall([&]() -> QCoro::Task<> {
            co_await UserUtils::checkSyncAndExitLogin();
            done = true;
        });
        // Each wait of the sign-out (300 ms, the offline 200 ms, 500 ms) is passed in turn.
        for (int i = 0; i < 6 && !done; ++i) {
            waitUntil([&] { return done || clock.pendingTimers() > 0; });
            clock.advance(500);
        }
        waitUntil([&] { return done; });
        return done;
    };

    // Offline with a pending chapter: the push fails and the writer stays signed in.
    putArticle(QStringLiteral("a1"), "update", QStringLiteral("未同步"));
    connectivity = {QStringLiteral("none")};
    ASSERT_TRUE(signOut());
    EXPECT_EQ(messages, strs({"退出登录失败"}));
    EXPECT_TRUE(UserUtils::hasLogin());
    EXPECT_TRUE(article(QStringLiteral("a1")));

    // Online with only a statistics row pending: it is pushed, then the sign-out goes through.
    connectivity = {QStringLiteral("wifi")};
    db([](DbConnection &c) {
        c.execScript("UPDATE tb_article SET sync = ''; INSERT INTO tb_stat (id, sync, date, "
                     "updateTime) VALUES ('s1', 'add', 1, 1)");
    });
    ASSERT_TRUE(signOut());
    ASSERT_EQ(server.requestsTo("sync/all/v3").size(), 1);
    EXPECT_EQ(server.requestsTo("sync/all/v3").first().json()["data"]["stats"].size(), 1u);
    EXPECT_FALSE(UserUtils::hasLogin());
    EXPECT_TRUE(server.requestsTo("login/logout").size() <= 1);
    EXPECT_EQ(toasts.last(), QStringLiteral("退出登录成功"));
    UserPrompts::current() = {};
}
