#include "core/user/apple_utils.h"
#include "core/user/user_prompts.h"
#include "core/utils/toast_utils.h"
#include "support/fake_clock.h"
#include "support/service_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using Json = nlohmann::ordered_json;

// The account operations against the test server, with recorders for toasts and dialogs.
class AccountOpsTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        ToastUtils::setPresenter({[this](const QString &text, int ms) {
                                      toasts << text;
                                      toastMs << ms;
                                  },
                                  [] {
                                  }});
        UserPrompts &p = UserPrompts::current();
        p.message = [this](QString title, QString message, QString, bool) {
            messages << title + u'|' + message;
        };
        p.list = [this](QStringList actions) -> QCoro::Task<int> {
            lists << actions;
            co_return chooseRow;
        };
        p.webLogin = [this](LoginType type, std::function<void(QString)> onCode) {
            webLogins << loginTypeCode(type);
            webCode = std::move(onCode);
        };
        server.on("user/get", [this](const auto &) { return TestHttpsServer::ok(serviceUser); });
    }
    void TearDown() override
    {
        UserPrompts::current() = {};
        ToastUtils::setPresenter({});
        ServiceFixture::TearDown();
    }
    void signInAs(const Json &map) { UserUtils::saveUserToLocal(*User::fromMap(map)); }

    FakeClock clock;
    QStringList toasts;
    QList<int> toastMs;
    QStringList messages;
    QList<QStringList> lists;
    QStringList webLogins;
    std::function<void(QString)> webCode;
    int chooseRow = -1;
    Json serviceUser{{"token", "t2"}, {"id", 8}, {"nickName", "新名"}};
};

TEST(AccountTextsTest, MaskAndLoginTypeTexts)
{
    EXPECT_EQ(UserUtils::maskPhone(QStringLiteral("13812345678")), QStringLiteral("138****5678"));
    EXPECT_EQ(UserUtils::maskPhone(QStringLiteral("1381234567")), QStringLiteral("1381234567"));
    EXPECT_EQ(UserUtils::maskPhone(QString()), QString());
}

TEST_F(AccountOpsTest, LoginTypeTextsFollowTheBoundFields)
{
    UserUtils::user().set(std::nullopt);
    EXPECT_EQ(UserUtils::getLoginTypeByDesktop(), QStringLiteral("未登录"));
    EXPECT_EQ(UserUtils::getLoginType(LoginType::qq), QStringLiteral("未登录"));
    struct Case
    {
        Json user;
        const char *desktop;
        const char *phone;
        const char *qq;
    };
    const Case cases[] = {
        {Json{{"phone", "13812345678"}, {"wxUnionid", "w"}, {"appleUid", "a"}},
         "138****5678、微信、Apple", "138****5678", "去绑定"},
        {Json{{"phone", "13812345678"}, {"qqUnionid", "q"}}, "138****5678、QQ", "138****5678",
         "已绑定"},
        {Json{{"phone", "1381234567"}}, "1381234567", "1381234567", "去绑定"},
        {Json::object(), "无", "去绑定", "去绑定"},
    };
    for (const Case &c : cases) {
        signInAs(c.user);
        EXPECT_EQ(UserUtils::getLoginTypeByDesktop(), QString::fromUtf8(c.desktop))
            << c.user.dump();
        EXPECT_EQ(UserUtils::getLoginType(LoginType::phone), QString::fromUtf8(c.phone));
        EXPECT_EQ(UserUtils::getLoginType(LoginType::qq), QString::fromUtf8(c.qq));
    }
}

TEST_F(AccountOpsTest, CopyUserIdNeedsASignIn)
{
    UserUtils::user().set(std::nullopt);
    UserUtils::copyUserId();
    signInAs(Json{{"id", 4711}});
    UserUtils::copyUserId();
    EXPECT_EQ(toasts, (QStringList{QStringLiteral("请先登录"), QStringLiteral("复制成功")}));
}

TEST_F(AccountOpsTest, NicknameDialogStaysOpenOnFailure)
{
    signIn(QStringLiteral("tok"));
    std::function<QCoro::Task<bool>(QString)> confirm;
    QStringList shown;
    UserPrompts::current().input = [&](QString title, QString text, QString hint, QString button,
                                       std::function<QCoro::Task<bool>(QString)> onConfirm) {
        shown << title << text << hint << button;
        confirm = std::move(onConfirm);
    };
    UserUtils::modifyNickName();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("修改昵称"), QStringLiteral("写书人"),
                                  QStringLiteral("请输入昵称"), QStringLiteral("确认修改")}));
    ASSERT_TRUE(confirm);
    server.on("user/updateNickName", [](const auto &) {
        return TestHttpsServer::envelope(1, QStringLiteral("昵称含有敏感词"), nullptr);
    });
    EXPECT_FALSE(await(confirm(QStringLiteral("坏名"))));
    EXPECT_EQ(toasts.last(), QStringLiteral("昵称含有敏感词"));
    server.on("user/updateNickName",
              [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    EXPECT_TRUE(await(confirm(QStringLiteral("新名"))));
    EXPECT_EQ(toasts.last(), QStringLiteral("修改成功"));
    EXPECT_EQ(server.requestsTo("user/updateNickName").last().body, R"({"nickName":"新名"})");
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return UserUtils::user().get()->nickName == QStringLiteral("新名"); }, 5000));
}

TEST_F(AccountOpsTest, AvatarIsPickedSquareUploadedThenPosted)
{
    signIn(QStringLiteral("tok"));
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("a.png"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    QList<QPair<int, int>> aspects;
    QString picked;
    UserPrompts::current().pickImage = [&](int w, int h) -> QCoro::Task<QString> {
        aspects.append({w, h});
        co_return picked;
    };
    await(UserUtils::modifyAvatar());
    EXPECT_TRUE(server.requestsTo("oss/upload").isEmpty());
    picked = picture;
    server.on("oss/upload",
              [](const auto &) { return TestHttpsServer::ok(Json("https://cdn/a.png")); });
    server.on("user/updateAvatar",
              [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    serviceUser["avatar"] = "https://cdn/a.png";
    await(UserUtils::modifyAvatar());
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.last(), QStringLiteral("修改成功"));
    ASSERT_FALSE(server.requestsTo("user/updateAvatar").isEmpty());
    EXPECT_EQ(server.requestsTo("user/updateAvatar").last().body,
              R"({"avatar":"https://cdn/a.png"})");
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return UserUtils::user().get()->avatar == QStringLiteral("https://cdn/a.png"); },
        5000));
    EXPECT_EQ(aspects, (QList<QPair<int, int>>{{300, 300}, {300, 300}}));
}

TEST_F(AccountOpsTest, AFailedAvatarUploadPostsNothing)
{
    signIn(QStringLiteral("tok"));
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("a.png"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png");
    file.close();
    UserPrompts::current().pickImage = [picture](int, int) -> QCoro::Task<QString> {
        co_return picture;
    };
    server.on("oss/upload", [](const auto &) {
        return TestHttpsServer::envelope(3, QStringLiteral("文件过大"), nullptr);
    });
    await(UserUtils::modifyAvatar());
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.last(), QStringLiteral("头像上传失败：文件过大"));
    EXPECT_TRUE(server.requestsTo("user/updateAvatar").isEmpty());
}

TEST_F(AccountOpsTest, UnbindKeepsOneMethodAndReportsTheAnswer)
{
    signInAs(Json{{"token", "t"}, {"qqUnionid", "q"}});
    await(UserUtils::unBind(LoginType::qq));
    EXPECT_EQ(toasts.last(), QStringLiteral("解绑失败：请至少保留一种登录方式"));
    EXPECT_EQ(toastMs.last(), 4000);
    EXPECT_TRUE(server.requestsTo("user/unBind").isEmpty());

    signInAs(Json{{"token", "t"}, {"qqUnionid", "q"}, {"wxUnionid", "w"}});
    server.on("user/unBind", [](const auto &) {
        return TestHttpsServer::envelope(9, QStringLiteral("稍后再试"), nullptr);
    });
    await(UserUtils::unBind(LoginType::qq));
    EXPECT_EQ(toasts.last(), QStringLiteral("稍后再试"));
    EXPECT_EQ(toastMs.last(), 4000);
    server.on("user/unBind", [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    await(UserUtils::unBind(LoginType::qq));
    EXPECT_EQ(toasts.last(), QStringLiteral("解绑成功"));
    EXPECT_EQ(server.requestsTo("user/unBind").last().body, R"({"type":"qq"})");
    EXPECT_EQ(UserUtils::user().get()->id, 8); // refreshed from the service
}

TEST_F(AccountOpsTest, BindingRowsThrottleAndDispatch)
{
    signInAs(Json{{"token", "t"}, {"phone", "13812345678"}, {"appleUid", "a"}});
    await(UserUtils::changeLoginType(LoginType::wx));
    await(UserUtils::changeLoginType(LoginType::wx)); // within 1000 ms: ignored
    EXPECT_EQ(webLogins, QStringList{QStringLiteral("wx")});
    clock.advance(1000);
    await(UserUtils::changeLoginType(LoginType::wx));
    EXPECT_EQ(webLogins.size(), 2);

    server.on("user/bindThird", [](const auto &) {
        return TestHttpsServer::envelope(5, QStringLiteral("该微信已绑定其他账号"), nullptr);
    });
    await(UserUtils::_bindLoginType(LoginType::wx, QStringLiteral("c1")));
    EXPECT_EQ(messages.last(), QStringLiteral("提示|该微信已绑定其他账号"));
    server.on("user/bindThird", [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    await(UserUtils::_bindLoginType(LoginType::wx, QStringLiteral("c2")));
    EXPECT_EQ(toasts.last(), QStringLiteral("绑定成功"));
    EXPECT_EQ(server.requestsTo("user/bindThird").last().body, R"({"type":"wx","authInfo":"c2"})");

    signInAs(Json{{"token", "t"}, {"phone", "13812345678"}, {"appleUid", "a"}});
    clock.advance(1000);
    await(UserUtils::changeLoginType(LoginType::phone));
    ASSERT_FALSE(lists.isEmpty());
    EXPECT_EQ(lists.last(),
              (QStringList{QStringLiteral("变更手机号"), QStringLiteral("解绑手机号")}));
    chooseRow = 0;
    clock.advance(1000);
    await(UserUtils::changeLoginType(LoginType::apple));
    EXPECT_EQ(lists.last(), QStringList{QStringLiteral("解绑Apple账号")});
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return toasts.contains(QStringLiteral("解绑成功")) ||
                   !server.requestsTo("user/unBind").isEmpty();
        },
        5000));
    EXPECT_EQ(server.requestsTo("user/unBind").last().body, R"({"type":"apple"})");

    signInAs(Json{{"token", "t"}, {"phone", "13812345678"}});
    clock.advance(1000);
    await(UserUtils::changeLoginType(LoginType::apple));
    EXPECT_EQ(toasts.last(), QStringLiteral("仅支持iOS设备绑定Apple账号"));
    UserUtils::user().set(std::nullopt);
    await(UserUtils::changeLoginType(LoginType::qq));
    EXPECT_EQ(toasts.last(), QStringLiteral("未登录"));
}

TEST(AppleCredentialTest, SevenKeysInOrderAndUnavailableWithoutAProvider)
{
    const Json map = AppleUtils::credentialMap(
        Json{{"identityToken", "it"}, {"userIdentifier", "u"}, {"email", nullptr}});
    EXPECT_EQ(
        map.dump(),
        R"({"authorizationCode":"","userIdentifier":"u","familyName":"","givenName":"","identityToken":"it","email":"","state":""})");
    AppleUtils::setCredentialProvider({});
    EXPECT_THROW(await(AppleUtils::auth()), std::runtime_error);
    AppleUtils::setCredentialProvider([]() -> QCoro::Task<std::optional<Json>> {
        co_return Json{{"authorizationCode", "ac"}, {"givenName", "名"}};
    });
    EXPECT_EQ(await(AppleUtils::auth())["givenName"], "名");
    AppleUtils::setCredentialProvider({});
}
