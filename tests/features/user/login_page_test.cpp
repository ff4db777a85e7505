#include "core/config/app_config_utils.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/user/apple_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/catch_utils.h"
#include "features/login/login_check_box.h"
#include "features/login/login_page.h"
#include "features/login/login_page_logic.h"
#include "features/login/sms_code_logic.h"
#include "features/user/account_prompts.h"
#include "features/user/account_ui_fixture.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"

using Json = nlohmann::ordered_json;

TEST(LoginPhoneRuleTest, MainlandMobileNumbersOnly)
{
    struct Case
    {
        const char *phone;
        const char *problem;
    };
    const Case cases[] = {
        {"13812345678", ""},
        {"19900000000", ""},
        {"", "手机号不能为空"},
        {"1381234567", "手机号格式有误"},
        {"23812345678", "手机号格式有误"},
        {"138123456789", "手机号格式有误"},
        {"1381234567a", "手机号格式有误"},
        {"１3812345678", "手机号格式有误"}, // a full-width 1 is not ASCII
        {"1３812345678", "手机号格式有误"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LoginPageLogic::checkPhone(QString::fromUtf8(c.phone)),
                  QString::fromUtf8(c.problem))
            << c.phone;
}

class LoginPageTest : public AccountUiFixture
{
protected:
    LoginPage *open()
    {
        dialog = LoginPage::start();
        EXPECT_NE(dialog, nullptr);
        TestUtils::drainEvents();
        return qobject_cast<LoginPage *>(dialog->body());
    }
    void fill(LoginPage *page, const QString &phone, const QString &code)
    {
        page->logic()->phoneController()->setText(phone);
        page->logic()->codeController()->setText(code);
    }
    QPointer<QvDialog> dialog;
};

TEST_F(LoginPageTest, ANonDismissibleRouteOfThePartsSize)
{
    const int before = navigator()->depth();
    LoginPage *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(navigator()->depth(), before + 1);
    EXPECT_EQ(dialog->dialogWidth(), 300);
    EXPECT_EQ(page->height(), 550);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    TestUtils::drainEvents();
    EXPECT_EQ(navigator()->depth(), before + 1);
    EXPECT_TRUE(page->methodArea()->isVisible());
    EXPECT_FALSE(page->phoneForm()->isVisible());
    grab(QStringLiteral("login_methods"));
    setDark(true);
    grab(QStringLiteral("login_methods"));
    setDark(false);
    tap(page->closeButton());
    EXPECT_EQ(navigator()->depth(), before);
}

TEST_F(LoginPageTest, TheAgreementGuardsEveryMethod)
{
    LoginPage *page = open();
    for (QWidget *button : page->methodButtons())
        tap(button);
    EXPECT_EQ(toasts.count(QStringLiteral("请先勾选阅读并同意隐私政策后再登录")), 3);
    EXPECT_FALSE(page->phoneForm()->isVisible());
    EXPECT_TRUE(webLogins.isEmpty());
    tap(page->checkBox());
    EXPECT_TRUE(page->logic()->agreed.get());
    tap(page->methodButtons().at(2));
    EXPECT_TRUE(page->phoneForm()->isVisible());
    EXPECT_TRUE(server.requests().isEmpty());
    grab(QStringLiteral("login_phone_form"));
    setDark(true);
    grab(QStringLiteral("login_phone_form"));
    setDark(false);
    // Unticked under the form, the sign-in stops too.
    fill(page, QStringLiteral("13812345678"), QStringLiteral("1234"));
    tap(page->checkBox());
    tap(page->loginButton());
    EXPECT_TRUE(server.requestsTo("login/phone").isEmpty());
    EXPECT_EQ(toasts.last(), QStringLiteral("请先勾选阅读并同意隐私政策后再登录"));
    tap(page->otherMethodsLink());
    EXPECT_TRUE(page->methodArea()->isVisible());
    EXPECT_EQ(page->logic()->phoneController()->text(), QStringLiteral("13812345678"));
}

TEST_F(LoginPageTest, TheFieldsTakeDigitsUpToTheirLength)
{
    LoginPage *page = open();
    page->logic()->agreed.set(true);
    tap(page->methodButtons().at(2));
    page->phoneField()->setFocus();
    QTest::keyClicks(page->phoneField(), QStringLiteral("13a8123456789"));
    EXPECT_EQ(page->logic()->phoneController()->text(), QStringLiteral("13812345678"));
    page->codeField()->setFocus();
    QTest::keyClicks(page->codeField(), QStringLiteral("12x34567"));
    EXPECT_EQ(page->logic()->codeController()->text(), QStringLiteral("123456"));
}

TEST_F(LoginPageTest, APhoneSignInChecksThrottlesAndEndsSignedIn)
{
    LoginPage *page = open();
    page->logic()->agreed.set(true);
    page->logic()->showPhoneLogin.set(true);
    struct Case
    {
        const char *phone;
        const char *code;
        const char *toast;
    };
    const Case cases[] = {
        {"", "1", "手机号不能为空"},
        {"2381234567", "1", "手机号格式有误"},
        {"13812345678", "", "短信验证码不能为空"},
    };
    for (const Case &c : cases) {
        fill(page, QString::fromUtf8(c.phone), QString::fromUtf8(c.code));
        await(page->logic()->login(LoginType::phone));
        EXPECT_EQ(toasts.last(), QString::fromUtf8(c.toast));
    }
    server.on("login/phone", [](const auto &) {
        return TestHttpsServer::envelope(4, QStringLiteral("验证码错误"), nullptr);
    });
    fill(page, QStringLiteral("13812345678"), QStringLiteral("0000"));
    await(page->logic()->login(LoginType::phone));
    EXPECT_EQ(toasts.last(), QStringLiteral("验证码错误"));
    EXPECT_FALSE(UserUtils::hasLogin());
    await(page->logic()->login(LoginType::phone)); // within 1000 ms: ignored
    EXPECT_EQ(server.requestsTo("login/phone").size(), 1);
    clock.advance(1000);

    server.on("login/phone", [](const auto &) {
        return TestHttpsServer::ok(
            Json{{"token", "fresh-token-9"}, {"id", 77}, {"nickName", "新人"}});
    });
    server.on("config/get", [](const auto &) {
        return TestHttpsServer::ok(Json{{"qqGroupNum", "1"}});
    });
    await(page->logic()->login(LoginType::phone));
    EXPECT_EQ(server.requestsTo("login/phone").last().body,
              R"({"phone":"13812345678","code":"0000"})");
    ASSERT_TRUE(UserUtils::hasLogin());
    EXPECT_EQ(UserUtils::user().get()->id, 77);
    TestUtils::drainEvents();
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !server.requestsTo("config/get").isEmpty(); }, 5000));
    EXPECT_EQ(server.requestsTo("config/get").last().json()["splashAdInfo"], "login");
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !server.requestsTo("sync/all/v3").isEmpty(); }, 5000));
}

TEST_F(LoginPageTest, AnAttemptWhileSignedInClosesThisDialogOnly)
{
    LoginPage *page = open();
    page->logic()->agreed.set(true);
    signIn(QStringLiteral("tok"));
    const int depth = navigator()->depth();
    await(page->logic()->login(LoginType::wx));
    EXPECT_EQ(toasts.last(), QStringLiteral("您已登录，请勿重复登录"));
    TestUtils::drainEvents();
    EXPECT_EQ(navigator()->depth(), depth - 1);
}

TEST_F(LoginPageTest, OfflineBooksAskFirstAndALateWebCodeIsDropped)
{
    putBook(QStringLiteral("b1"), "add");
    LoginPage *page = open();
    page->logic()->agreed.set(true);
    confirmAnswer = false;
    await(page->logic()->login(LoginType::wx));
    EXPECT_EQ(confirms, QStringList{QStringLiteral("温馨提示")});
    EXPECT_TRUE(webLogins.isEmpty());
    confirmAnswer = true;
    clock.advance(1000);
    await(page->logic()->login(LoginType::wx));
    EXPECT_EQ(webLogins, QStringList{QStringLiteral("wx")});
    ASSERT_TRUE(webCode);
    tap(page->closeButton());
    TestUtils::drainEvents();
    webCode(QStringLiteral("late-code"));
    TestUtils::drainEvents();
    EXPECT_TRUE(server.requestsTo("login/wxWeb").isEmpty());
    EXPECT_FALSE(UserUtils::hasLogin());
}

// A double click on "登录" as the window system sends it: the second press comes within the
// double-click time at the same place, after the warning the first click opened is on screen,
// over the very spot.
TEST_F(LoginPageTest, ADoubleClickOnLoginShowsTheOfflineBooksWarningAndWaitsForIt)
{
    AccountPrompts::install();
    putBook(QStringLiteral("b1"), "add");
    server.on("login/phone", [](const auto &) {
        return TestHttpsServer::ok(
            Json{{"token", "fresh-token-9"}, {"id", 77}, {"nickName", "新人"}});
    });
    LoginPage *page = open();
    page->logic()->agreed.set(true);
    page->logic()->showPhoneLogin.set(true);
    TestUtils::drainEvents();
    fill(page, QStringLiteral("13812345678"), QStringLiteral("123456"));
    QWidget *login = page->loginButton();
    ASSERT_TRUE(login && login->isVisible());
    QWindow *handle = window->windowHandle();
    // Right of the middle of "登录", where the warning's "仍然登录" comes to lie.
    const QPoint at =
        login->mapTo(window.get(), QPoint(login->width() * 3 / 4, login->height() / 2));
    int timestamp = QTest::lastMouseTimestamp + 10'000;
    const auto send = [&](QEvent::Type type, Qt::MouseButtons state, int afterMs) {
        timestamp += afterMs;
        qt_handleMouseEvent(handle, at, handle->mapToGlobal(QPointF(at)), state, Qt::LeftButton,
                            type, {}, timestamp);
        QCoreApplication::processEvents();
    };
    const auto click = [&](int afterMs) {
        send(QEvent::MouseButtonPress, Qt::LeftButton, afterMs);
        send(QEvent::MouseButtonRelease, Qt::NoButton, 40);
    };

    click(0);
    QPointer<QvConfirmDialog> warning;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            warning = window->findChild<QvConfirmDialog *>();
            return warning && warning->isVisible();
        },
        5000));
    TestUtils::drainEvents();
    EXPECT_EQ(warning->confirmButton()->text(), QStringLiteral("仍然登录"));
    QWidget *under = window->childAt(at);
    ASSERT_TRUE(under == warning->confirmButton() || warning->confirmButton()->isAncestorOf(under))
        << "the warning's button is not under the pointer: the case does not arise";
    click(60);
    TestUtils::drainEvents();
    EXPECT_TRUE(warning && warning->isVisible());
    EXPECT_TRUE(server.requestsTo("login/phone").isEmpty());
    EXPECT_FALSE(UserUtils::hasLogin());

    // A click of its own on the warning's button goes on with the sign-in.
    click(1000);
    ASSERT_TRUE(QTest::qWaitFor([this] { return UserUtils::hasLogin(); }, 5000));
    EXPECT_EQ(server.requestsTo("login/phone").size(), 1);
}

TEST_F(LoginPageTest, AWebCodeIsExchangedForTheUser)
{
    LoginPage *page = open();
    page->logic()->agreed.set(true);
    server.on("login/qqWeb", [](const auto &) {
        return TestHttpsServer::ok(Json{{"token", "q-token"}, {"id", 5}});
    });
    server.on("config/get", [](const auto &) {
        return TestHttpsServer::ok(Json{{"qqGroupNum", "55"}});
    });
    await(page->logic()->login(LoginType::qq));
    ASSERT_EQ(webLogins, QStringList{QStringLiteral("qq")});
    webCode(QStringLiteral("code-1"));
    ASSERT_TRUE(QTest::qWaitFor([] { return UserUtils::hasLogin(); }, 5000));
    EXPECT_EQ(server.requestsTo("login/qqWeb").last().body, R"({"code":"code-1"})");
    EXPECT_EQ(UserUtils::user().get()->id, 5);
    // It ends as a phone sign-in does: the configuration asked for "login", one sync, then
    // the periodic sync service.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return AppConfigUtils::appConfigBean().get().qqGroupNum == QStringLiteral("55"); },
        10000));
    EXPECT_EQ(server.requestsTo("config/get").last().json()["splashAdInfo"], "login");
    EXPECT_TRUE(QTest::qWaitFor([] { return SyncUtils::isSyncServiceRunning(); }, 10000));
    EXPECT_EQ(server.requestsTo("sync/all/v3").size(), 1);
}

TEST_F(LoginPageTest, AppleSignsInWithAProviderAndEndsSilentlyWithout)
{
    const auto errorLog = [] {
        CatchUtils::flush();
        QString all;
        const QDir folder(CatchUtils::logFolder());
        for (const QString &name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all;
    };
    LoginPage *page = open();
    page->logic()->agreed.set(true);
    server.on("login/apple", [](const auto &) {
        return TestHttpsServer::ok(Json{{"token", "a-token"}, {"id", 9}});
    });

    // No provider, as on the desktop: nothing is shown or sent, one line is logged.
    AppleUtils::setCredentialProvider({});
    toasts.clear();
    await(page->logic()->login(LoginType::apple));
    TestUtils::drainEvents();
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_TRUE(server.requestsTo("login/apple").isEmpty());
    EXPECT_EQ(errorLog().count(QStringLiteral("Apple sign-in: ")), 1);
    EXPECT_FALSE(UserUtils::hasLogin());
    ASSERT_FALSE(dialog.isNull());

    clock.advance(1000); // past the sign-in throttle
    AppleUtils::setCredentialProvider([]() -> QCoro::Task<std::optional<Json>> {
        co_return Json{{"email", "w@example.com"},
                       {"identityToken", "id-tok"},
                       {"authorizationCode", "ac-1"},
                       {"userIdentifier", "u-1"},
                       {"givenName", "名"}};
    });
    await(page->logic()->login(LoginType::apple));
    AppleUtils::setCredentialProvider({});
    ASSERT_EQ(server.requestsTo("login/apple").size(), 1);
    EXPECT_EQ(
        server.requestsTo("login/apple").last().body,
        R"({"authorizationCode":"ac-1","userIdentifier":"u-1","familyName":"","givenName":"名","identityToken":"id-tok","email":"w@example.com","state":""})");
    ASSERT_TRUE(UserUtils::hasLogin());
    EXPECT_EQ(UserUtils::user().get()->id, 9);
    TestUtils::drainEvents();
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_EQ(errorLog().count(QStringLiteral("Apple sign-in: ")), 1);
}

TEST_F(LoginPageTest, TheCountdownRunsSixtySecondsOnTheClock)
{
    LoginPage *page = open();
    page->logic()->agreed.set(true);
    page->logic()->showPhoneLogin.set(true);
    server.on("login/getSmsCode", [](const auto &) {
        return TestHttpsServer::envelope(3, QStringLiteral("发送太频繁"), nullptr);
    });
    page->logic()->phoneController()->setText(QStringLiteral("13812345678"));
    await(page->smsCode()->sendSmsCaptcha(QStringLiteral("13812345678")));
    EXPECT_EQ(toasts.last(), QStringLiteral("发送太频繁"));
    EXPECT_EQ(page->getCodeText()->text(), QStringLiteral("获取验证码"));
    server.on("login/getSmsCode", [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    tap(page->getCodeText());
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->smsCode()->isCdTime(); }, 5000));
    EXPECT_EQ(toasts.last(), QStringLiteral("验证码发送成功，请注意查收"));
    EXPECT_EQ(page->getCodeText()->text(), QStringLiteral("重新获取60秒"));
    grab(QStringLiteral("login_countdown"));
    setDark(true);
    grab(QStringLiteral("login_countdown"));
    setDark(false);
    clock.advance(1000);
    EXPECT_EQ(page->getCodeText()->text(), QStringLiteral("重新获取59秒"));
    tap(page->getCodeText());
    EXPECT_EQ(server.requestsTo("login/getSmsCode").size(), 2);
    clock.advance(58'000);
    EXPECT_EQ(page->getCodeText()->text(), QStringLiteral("重新获取1秒"));
    clock.advance(1000);
    EXPECT_EQ(page->getCodeText()->text(), QStringLiteral("获取验证码"));
    EXPECT_EQ(clock.pendingTimers(), 0);

    // Closing during a countdown and opening again starts idle.
    tap(page->getCodeText());
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->smsCode()->isCdTime(); }, 5000));
    tap(page->closeButton());
    LoginPage *again = open();
    EXPECT_EQ(again->getCodeText()->text(), QStringLiteral("获取验证码"));
    EXPECT_FALSE(again->logic()->agreed.get());
}
