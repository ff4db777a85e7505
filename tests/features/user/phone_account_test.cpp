#include "core/document/qv_text_editing_controller.h"
#include "core/utils/async_utils.h"
#include "features/login/sms_code_logic.h"
#include "features/user/account_prompts.h"
#include "features/user/account_ui_fixture.h"
#include "features/user/bind_phone/bind_phone_page.h"
#include "features/user/delete_account/delete_account_dialog.h"
#include "features/user/delete_account/delete_account_page.h"
#include "features/user/sms_code/sms_code_check.h"
#include "features/user/sms_code/sms_code_input.h"
#include "features/user/sms_code/sms_code_page.h"
#include "features/user/user_page.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_image.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_title_bar/qv_title_bar.h"
#include "widgets/qv_title_bar/qv_title_bar_icon_menu.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStyleHints>

using Json = nlohmann::ordered_json;

namespace {
Json account(std::initializer_list<std::pair<const char *, const char *>> bound)
{
    Json record{
        {"token", "t"}, {"id", 4711}, {"nickName", "写书人"}, {"createTime", 1'714'989'600'000}};
    for (const auto &[key, value] : bound)
        record[key] = value;
    return record;
}
} // namespace

// The phone-layout account pages in a real window, at a phone's size and at the desktop
// default, with the application's own prompts but recorders for the web login, the messages and
// the confirmations.
class PhoneAccountTest : public AccountUiFixture, public ::testing::WithParamInterface<QSize>
{
protected:
    void SetUp() override
    {
        AccountUiFixture::SetUp();
        const UserPrompts recorders = UserPrompts::current();
        AccountPrompts::install();
        UserPrompts::current().webLogin = recorders.webLogin;
        UserPrompts::current().message = recorders.message;
        UserPrompts::current().confirm = recorders.confirm;
        window->resize(GetParam());
        TestUtils::drainEvents();
    }
    void TearDown() override
    {
        AccountPrompts::uninstall();
        AccountUiFixture::TearDown();
    }

    void signInAs(const Json &record)
    {
        UserUtils::saveUserToLocal(*User::fromMap(record));
        TestUtils::drainEvents();
    }
    template <typename T> T *top() const
    {
        Route *route = navigator()->currentRoute();
        return route ? qobject_cast<T *>(route->content()) : nullptr;
    }
    // The row of the open action sheet named name.
    QvItem *sheetRow(const QString &name) const
    {
        for (QvItem *item : window->findChildren<QvItem *>())
            if (item->isVisible() && item->nameText() && item->nameText()->text() == name)
                return item;
        return nullptr;
    }
    void grabBoth(const QString &name)
    {
        const QString sized = name + u'_' + QString::number(GetParam().width());
        grab(sized);
        setDark(true);
        grab(sized);
        setDark(false);
    }
    QString value(UserPage *page, const QString &label) const
    {
        QvItem *row = page->row(label);
        return row && row->valueText() ? row->valueText()->text() : QString();
    }
};

INSTANTIATE_TEST_SUITE_P(Sizes, PhoneAccountTest,
                         ::testing::Values(QSize(390, 844), QSize(1050, 720)),
                         [](const auto &info) { return "w" + std::to_string(info.param.width()); });

TEST_P(PhoneAccountTest, TheUserPageShowsTheMethodsAndFollowsTheUser)
{
    UserPage::start();
    TestUtils::drainEvents();
    UserPage *page = top<UserPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->row(QStringLiteral("昵称")), nullptr);
    EXPECT_TRUE(page->findChild<QvText *>() != nullptr);
    grabBoth(QStringLiteral("phone_user_signed_out"));

    signInAs(account({{"phone", "13812345678"}, {"qqUnionid", "q"}}));
    struct Case
    {
        const char *label;
        const char *value;
        bool emphasised;
    };
    const Case cases[] = {
        {"昵称", "写书人", true},
        {"手机号", "138****5678", true},
        {"微信", "去绑定", false},
        {"QQ", "已绑定", true},
        {"用户ID", "4711", true},
        {"注册日期", "2024-05-06", true},
        {"注销账号", "注销后无法恢复，请谨慎操作", false},
    };
    for (const Case &c : cases) {
        QvItem *row = page->row(QString::fromUtf8(c.label));
        ASSERT_NE(row, nullptr) << c.label;
        EXPECT_EQ(row->valueText()->text(), QString::fromUtf8(c.value)) << c.label;
        EXPECT_EQ(row->valueText()->font().bold(), c.emphasised) << c.label;
    }
    EXPECT_EQ(page->row(QStringLiteral("Apple")), nullptr);
    EXPECT_EQ(page->avatar()->size(), QSize(66, 66));
    EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("header"))->height(), 130);
    EXPECT_EQ(page->avatar()->source(), QStringLiteral("assets/images/img_avatar_default.png"));
    grabBoth(QStringLiteral("phone_user_signed_in"));

    signInAs(account({{"appleUid", "a"}, {"wxUnionid", "w"}}));
    EXPECT_EQ(value(page, QStringLiteral("Apple")), QStringLiteral("已绑定"));
    EXPECT_EQ(value(page, QStringLiteral("手机号")), QStringLiteral("去绑定"));
    EXPECT_EQ(value(page, QStringLiteral("微信")), QStringLiteral("已绑定"));

    tap(page->row(QStringLiteral("注销账号")));
    EXPECT_NE(top<DeleteAccountPage>(), nullptr);
}

TEST_P(PhoneAccountTest, UnbindingKeepsOneMethodAndAsksForACodeForThePhone)
{
    server.on("user/unBind", [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    struct Case
    {
        Json record;
        const char *row;
        const char *action;
        const char *toast; // "" for none
        bool posts;
        bool smsPage;
    };
    const Case cases[] = {
        {account({{"phone", "13812345678"}}), "手机号", "解绑手机号",
         "解绑失败：请至少保留一种登录方式", false, false},
        {account({{"appleUid", "a"}}), "Apple", "解绑Apple账号", "解绑失败：请至少保留一种登录方式",
         false, false},
        {account({{"phone", "13812345678"}, {"qqUnionid", "q"}}), "QQ", "解绑QQ", "解绑成功", true,
         false},
        {account({{"phone", "13812345678"}, {"qqUnionid", "q"}}), "手机号", "解绑手机号", "", false,
         true},
    };
    UserPage::start();
    TestUtils::drainEvents();
    UserPage *page = top<UserPage>();
    ASSERT_NE(page, nullptr);
    for (const Case &c : cases) {
        signInAs(c.record);
        toasts.clear();
        const qsizetype posted = server.requestsTo("user/unBind").size();
        // Apart from the last case's taps by more than a double click: a press soon after the
        // last one is the second half of a double click, which the navigator drops once the
        // routes changed.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        tap(page->row(QString::fromUtf8(c.row)));
        tap(sheetRow(QString::fromUtf8(c.action)));
        (void)QTest::qWaitFor([&] { return !toasts.isEmpty() || top<SmsCodePage>(); }, 5000);
        EXPECT_EQ(server.requestsTo("user/unBind").size() - posted, c.posts ? 1 : 0) << c.action;
        EXPECT_EQ(toasts.isEmpty() ? QString() : toasts.first(), QString::fromUtf8(c.toast))
            << c.action;
        EXPECT_EQ(top<SmsCodePage>() != nullptr, c.smsPage) << c.action;
        if (auto *sms = top<SmsCodePage>()) {
            EXPECT_EQ(sms->heading()->text(), QStringLiteral("解绑手机号"));
            navigator()->pop();
            TestUtils::drainEvents();
        }
        clock.advance(1000); // past the per-method throttle
    }
    EXPECT_EQ(server.requestsTo("user/unBind").last().body, R"({"type":"qq"})");
}

TEST_P(PhoneAccountTest, TheSixthDigitChecksOnceUntilTheDigitsChange)
{
    server.on("sms/check", [](const TestHttpsServer::Request &r) {
        TestHttpsServer::Reply reply =
            r.json()["smsCode"] == "246810"
                ? TestHttpsServer::ok(Json::object())
                : TestHttpsServer::envelope(5, QStringLiteral("验证码错误"), nullptr);
        reply.delayMs = 1500;
        return reply;
    });
    bool passed = false;
    unawaited(SmsCodePage::start([&passed] { passed = true; }, QStringLiteral("13812345678"),
                                 QStringLiteral("变更手机号")));
    TestUtils::drainEvents();
    SmsCodePage *page = top<SmsCodePage>();
    ASSERT_NE(page, nullptr);
    SmsCodeInput *input = page->codeInput();
    EXPECT_EQ(page->noticeText()->text(),
              QStringLiteral("出于账号安全考虑，需要验证您当前绑定的手机号138****5678"));
    grabBoth(QStringLiteral("phone_sms_code_empty"));
    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("1a2 3"));
    // A full-width digit is not an ASCII digit.
    QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QStringLiteral("４"), {});
    QTest::keyClicks(input, QStringLiteral("45"));
    EXPECT_EQ(input->code(), QStringLiteral("12345"));
    EXPECT_TRUE(server.requestsTo("sms/check").isEmpty());
    QTest::keyClicks(input, QStringLiteral("67"));
    EXPECT_EQ(input->code(), QStringLiteral("123456"));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return server.requestsTo("sms/check").size() == 1; }, 5000));
    EXPECT_TRUE(page->codeCheck()->isChecking());
    grabBoth(QStringLiteral("phone_sms_code_full"));
    // While it runs nothing more is posted: not the same digits again, nor another code yet.
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, QStringLiteral("6"));
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, QStringLiteral("7"));
    EXPECT_EQ(server.requestsTo("sms/check").size(), 1);
    // The refusal shows, and the code completed meanwhile goes next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 8000));
    EXPECT_EQ(toasts, QStringList(2, QStringLiteral("验证码错误")));
    ASSERT_EQ(server.requestsTo("sms/check").size(), 2);
    EXPECT_EQ(server.requestsTo("sms/check").last().json()["smsCode"], "123457");
    TestUtils::drainEvents();
    // Refused digits are never posted again; a seventh digit changes nothing.
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, QStringLiteral("69"));
    input->setCode(QStringLiteral("123456"));
    EXPECT_EQ(input->code(), QStringLiteral("123456"));
    EXPECT_FALSE(page->codeCheck()->isChecking());
    EXPECT_EQ(server.requestsTo("sms/check").size(), 2);
    EXPECT_EQ(toasts.size(), 2);
    // Changed: posted, accepted, the page closes and then onSuccess runs.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, QStringLiteral("246810"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return passed; }, 5000));
    EXPECT_EQ(server.requestsTo("sms/check").last().body,
              R"({"phone":"13812345678","smsCode":"246810"})");
    TestUtils::drainEvents();
    EXPECT_EQ(top<SmsCodePage>(), nullptr);
}

TEST_P(PhoneAccountTest, ChangingThePhoneChecksTheOldOneThenBindsTheNew)
{
    signInAs(account({{"phone", "13812345678"}}));
    server.on("login/getSmsCode", [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    server.on("sms/check", [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    UserPage::start();
    TestUtils::drainEvents();
    UserPage *userPage = top<UserPage>();
    tap(userPage->row(QStringLiteral("手机号")));
    tap(sheetRow(QStringLiteral("变更手机号")));
    SmsCodePage *sms = top<SmsCodePage>();
    ASSERT_NE(sms, nullptr);
    EXPECT_EQ(sms->sendButton()->text(), QStringLiteral("获取验证码"));
    tap(sms->sendButton());
    ASSERT_TRUE(QTest::qWaitFor([sms] { return sms->smsCode()->isCdTime(); }, 5000));
    EXPECT_EQ(server.requestsTo("login/getSmsCode").last().body, R"({"phone":"13812345678"})");
    EXPECT_EQ(sms->sendButton()->text(), QStringLiteral("重新获取60秒"));
    clock.advance(1000);
    EXPECT_EQ(sms->sendButton()->text(), QStringLiteral("重新获取59秒"));
    tap(sms->sendButton()); // during the countdown: no request
    EXPECT_EQ(server.requestsTo("login/getSmsCode").size(), 1);
    grabBoth(QStringLiteral("phone_sms_code_countdown"));

    sms->codeInput()->setCode(QStringLiteral("135790"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return top<BindPhonePage>() != nullptr; }, 5000));
    TestUtils::drainEvents();
    // The bind page replaced the code page on top of the user page, and its countdown is gone.
    QList<Route *> routes = navigator()->routes();
    ASSERT_GE(routes.size(), 2);
    EXPECT_EQ(routes.at(routes.size() - 2)->content(), userPage);
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_EQ(top<BindPhonePage>()->heading()->text(), QStringLiteral("变更手机号"));
}

TEST_P(PhoneAccountTest, BindingAPhoneLetsTheServiceJudgeAndStopsItsCountdownOnClose)
{
    signInAs(account({{"qqUnionid", "q"}}));
    BindPhonePage::start();
    TestUtils::drainEvents();
    BindPhonePage *page = top<BindPhonePage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->heading()->text(), QStringLiteral("绑定手机号"));
    page->phoneField()->setFocus();
    QTest::keyClicks(page->phoneField(), QStringLiteral("139a000011112"));
    EXPECT_EQ(page->phoneController()->text(), QStringLiteral("13900001111"));
    page->codeField()->setFocus();
    QTest::keyClicks(page->codeField(), QStringLiteral("12345678"));
    EXPECT_EQ(page->codeController()->text(), QStringLiteral("123456"));
    grabBoth(QStringLiteral("phone_bind_phone"));

    server.on("user/bindPhone", [](const auto &) {
        return TestHttpsServer::envelope(7, QStringLiteral("该手机号已被绑定"), nullptr);
    });
    await(page->confirm());
    EXPECT_EQ(messages, QStringList{QStringLiteral("提示|该手机号已被绑定")});
    EXPECT_EQ(top<BindPhonePage>(), page);

    server.on("user/bindPhone", [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    server.on("user/get", [](const auto &) {
        return TestHttpsServer::ok(account({{"qqUnionid", "q"}, {"phone", "13900001111"}}));
    });
    tap(page->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([] { return !UserUtils::user().get()->phone.isEmpty(); }, 5000));
    EXPECT_EQ(server.requestsTo("user/bindPhone").last().body,
              R"({"phone":"13900001111","smsCode":"123456"})");
    EXPECT_EQ(toasts.last(), QStringLiteral("操作成功"));
    TestUtils::drainEvents();
    EXPECT_EQ(top<BindPhonePage>(), nullptr);

    // A second page's countdown ends with the page.
    server.on("login/getSmsCode", [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    BindPhonePage::start();
    TestUtils::drainEvents();
    BindPhonePage *second = top<BindPhonePage>();
    EXPECT_EQ(second->heading()->text(), QStringLiteral("变更手机号"));
    second->phoneController()->setText(QStringLiteral("13700002222"));
    tap(second->getCodeText());
    ASSERT_TRUE(QTest::qWaitFor([second] { return second->smsCode()->isCdTime(); }, 5000));
    EXPECT_EQ(clock.pendingTimers(), 1);
    tap(second->findChild<QvTitleBar *>()->backButton());
    EXPECT_EQ(top<BindPhonePage>(), nullptr);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_P(PhoneAccountTest, DeletingTheAccountChecksEveryBookAndTakesOnlyTheExactWord)
{
    signInAs(account({{"phone", "13812345678"}}));
    putBook(QStringLiteral("b1"), "", 100);
    putBook(QStringLiteral("b2"), "del", 200);
    server.on("user/deleteAccount/check", [](const auto &) {
        return TestHttpsServer::envelope(9, QStringLiteral("服务繁忙"), nullptr);
    });
    DeleteAccountPage::start();
    TestUtils::drainEvents();
    DeleteAccountPage *page = top<DeleteAccountPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<QvText *>(QStringLiteral("notes"))->text(),
              QStringLiteral("1.账号注销后，您的所有数据和信息都将被立即删除，并且无法恢复；\n\n"
                             "2.被删除的数据包括：作品数据、字数统计、用户信息、登录信息等等；\n\n"
                             "3.为避免误删数据，建议您确认无误后，手动清空书架，再进行账号注销。"));
    grabBoth(QStringLiteral("phone_delete_account"));
    tap(page->deleteButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !toasts.isEmpty(); }, 5000));
    EXPECT_EQ(toasts.last(), QStringLiteral("请求失败：服务繁忙"));
    const Json sent = server.requestsTo("user/deleteAccount/check").last().json();
    EXPECT_EQ(sent, Json::parse(R"({"bookSyncs":[{"id":"b1","sync":"","updateTime":100},)"
                                R"({"id":"b2","sync":"del","updateTime":200}]})"));

    server.on("user/deleteAccount/check",
              [](const auto &) { return TestHttpsServer::ok(Json("您还有2本作品未同步")); });
    tap(page->deleteButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return top<DeleteAccountDialog>() != nullptr; }, 5000));
    TestUtils::drainEvents();
    DeleteAccountDialog *dialog = top<DeleteAccountDialog>();
    EXPECT_EQ(dialog->warningText()->text(), QStringLiteral("您还有2本作品未同步"));
    EXPECT_TRUE(dialog->sentence()->text().contains(QStringLiteral("#009bee\">立即注销")));
    grabBoth(QStringLiteral("phone_delete_account_dialog"));

    server.on("user/deleteAccount", [](const auto &) {
        return TestHttpsServer::envelope(3, QStringLiteral("账号存在风险"), nullptr);
    });
    for (const char *typed : {"", " 立即注销", "立即注销 ", "立即", "立即注销。"}) {
        toasts.clear();
        dialog->controller()->setText(QString::fromUtf8(typed));
        await(dialog->confirm());
        EXPECT_EQ(toasts, QStringList{QStringLiteral("输入错误！")}) << typed;
    }
    EXPECT_TRUE(server.requestsTo("user/deleteAccount").isEmpty());
    dialog->controller()->setText(QStringLiteral("立即注销"));
    await(dialog->confirm());
    EXPECT_EQ(toasts.last(), QStringLiteral("注销失败：账号存在风险"));
    EXPECT_EQ(top<DeleteAccountDialog>(), dialog);
    EXPECT_TRUE(UserUtils::hasLogin());

    server.on("user/deleteAccount",
              [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    tap(dialog->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([] { return !UserUtils::hasLogin(); }, 5000));
    EXPECT_EQ(server.requestsTo("user/deleteAccount").last().body, "{}");
    waitUntil([&] { return clock.pendingTimers() > 0; });
    EXPECT_FALSE(book(QStringLiteral("b1")));
    EXPECT_FALSE(UserUtils::getUserFromLocal());
    clock.advance(500);
    waitUntil([&] { return !messages.isEmpty(); });
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("提示|此账号已注销！")));
}

class SmsCodeCheckTest : public AccountUiFixture
{
};

TEST_F(SmsCodeCheckTest, AFailureOnThisSideIsRetriedOnlyAfterAnEdit)
{
    int answered = 0;
    // The first answer is unreadable: a failure on this side, not a refusal.
    server.on("sms/check", [&answered](const auto &) {
        return ++answered == 1 ? TestHttpsServer::raw("not json")
                               : TestHttpsServer::ok(Json::object());
    });
    int passed = 0;
    SmsCodeCheck check(QStringLiteral("13812345678"), [&passed] { ++passed; });
    check.setCode(QStringLiteral("112233"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !check.isChecking() && !toasts.isEmpty(); }, 5000));
    EXPECT_EQ(passed, 0);
    check.setCode(QStringLiteral("112233"));
    EXPECT_FALSE(check.isChecking());
    check.setCode(QStringLiteral("11223"));
    check.setCode(QStringLiteral("112233"));
    EXPECT_TRUE(check.isChecking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return passed == 1; }, 5000));
    EXPECT_EQ(server.requestsTo("sms/check").size(), 2);
}
