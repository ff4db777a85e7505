#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "features/main/main_header.h"
#include "features/main/main_page_desktop.h"
#include "features/main/main_page_logic.h"
#include "features/main/main_user_item.h"
#include "features/settings/setting_page_desktop.h"
#include "features/user/account_ui_fixture.h"
#include "features/user/user_page_desktop.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_text.h"

using Json = nlohmann::ordered_json;

namespace {
QvText *textOf(QWidget *root, const QString &text)
{
    for (QvText *label : root->findChildren<QvText *>())
        if (label->text() == text && label->isVisible())
            return label;
    return nullptr;
}
} // namespace

// Where the main window leads into the account: the rail's user item, the header's update
// button, the settings page's update entry and the user page's sign-out.
class AccountEntriesTest : public AccountUiFixture
{
protected:
    void SetUp() override
    {
        AccountUiFixture::SetUp();
        // The start-up tasks ask the service on their own; these tests ask only by taps.
        MainPageLogic::setStartupTasksForTest(
            MainPageLogic::StartupTasks{[] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [] {},
                                        [] {
                                        }});
        AppUpdateUtils::setDialogPresenter(
            [this](const AppUpdateBean &r) { dialogs << r.version; });
        server.on("update/check", [](const auto &) {
            return TestHttpsServer::ok(Json{{"type", "linux"},
                                            {"version", "9.9.9"},
                                            {"url", "https://h/a.deb"},
                                            {"md5", "ab"},
                                            {"needUpdate", true}});
        });
        main = new MainPageDesktop;
        navigator()->push(main, RouteOptions{MainPageDesktop::routeName});
        TestUtils::drainEvents();
    }
    void TearDown() override
    {
        AppUpdateUtils::setDialogPresenter({});
        AccountUiFixture::TearDown();
        ControllerRegistry::clear();
        MainPageLogic::setStartupTasksForTest(std::nullopt);
    }

    QPointer<MainPageDesktop> main;
    QStringList dialogs;
};

TEST_F(AccountEntriesTest, TheSignedOutUserItemOpensTheLoginDialog)
{
    UserUtils::user().set(std::nullopt);
    tap(main->userItem());
    ASSERT_NE(navigator()->currentRoute(), nullptr);
    EXPECT_EQ(navigator()->currentRoute()->name(), QStringLiteral("LoginPage"));
    EXPECT_EQ(main->logic()->currentIndex.get(), 0);
}

TEST_F(AccountEntriesTest, TheHeaderAndTheSettingsEntryCheckForAnUpdate)
{
    tap(main->header()->updateButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.isEmpty(); }, 10000));
    EXPECT_EQ(server.requestsTo("update/check").size(), 1);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("9.9.9")});

    ASSERT_TRUE(QTest::qWaitFor([] { return AppUpdateUtils::needUpdateApp().get(); }, 5000));
    unawaited(main->logic()->jumpToPage(MainPageLogic::kSetting));
    TestUtils::drainEvents();
    auto *settings = main->findChild<SettingPageDesktop *>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->updateButton()->text(), QStringLiteral("立即升级"));
    tap(settings->updateButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return dialogs.size() == 2; }, 10000));
    EXPECT_EQ(server.requestsTo("update/check").size(), 2);
}

TEST_F(AccountEntriesTest, SignOutOnTheUserPageAsksThenSignsOut)
{
    signIn(QStringLiteral("token-of-the-writer"));
    server.on("login/logout", [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    unawaited(main->logic()->jumpToPage(MainPageLogic::kUser));
    TestUtils::drainEvents();
    auto *page = main->findChild<UserPageDesktop *>();
    ASSERT_NE(page, nullptr);

    confirmAnswer = false;
    tap(textOf(page, QStringLiteral("退出登录")));
    EXPECT_EQ(confirms, QStringList{QStringLiteral("退出登录")});
    clock.advance(1000);
    TestUtils::drainEvents();
    EXPECT_TRUE(UserUtils::hasLogin());

    confirmAnswer = true;
    tap(textOf(page, QStringLiteral("退出登录")));
    EXPECT_EQ(confirms.size(), 2);
    // The pending-rows check waits on the clock before it looks.
    for (int i = 0; i < 20 && UserUtils::hasLogin(); ++i) {
        clock.advance(300);
        (void)QTest::qWaitFor([] { return !UserUtils::hasLogin(); }, 250);
    }
    EXPECT_FALSE(UserUtils::hasLogin());
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return !server.requestsTo("login/logout").isEmpty(); }, 5000));
    clock.advance(UserUtils::messageDelayMs);
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return toasts.contains(QStringLiteral("退出登录成功")); }, 5000));
}
