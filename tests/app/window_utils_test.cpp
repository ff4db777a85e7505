#include "app/fake_window.h"
#include "app/window_utils.h"
#include "core/app/app_utils.h"
#include "core/enums/exit_app_mode.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/setting/setting_utils.h"
#include "core/utils/app_host.h"
#include "support/fake_clock.h"
#include "support/test_utils.h"

#include <gtest/gtest.h>

namespace {
class WindowStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        await(KvStore::init());
        AppUtils::resetClosing();
    }

    // Runs start-up's window step to its end (the ready-to-show part is not awaited by it).
    void initWindow()
    {
        await(WindowUtils::init());
        TestUtils::drainEvents();
    }

    FakeWindowControl window;
    FakeShell shell;
};
} // namespace

TEST_F(WindowStateTest, FirstStartOpensCentredAtTheDefaultSize)
{
    initWindow();
    EXPECT_TRUE(window.preventClose);
    EXPECT_EQ(window.calls,
              (QStringList{QStringLiteral("preventClose 1"), QStringLiteral("hideTitleBar"),
                           QStringLiteral("size 1050x720"), QStringLiteral("center"),
                           QStringLiteral("minimum 280x400"), QStringLiteral("fullScreen 0"),
                           QStringLiteral("show"), QStringLiteral("focus")}));
}

TEST_F(WindowStateTest, RestoresTheSavedSizeAndState)
{
    struct Case
    {
        double width, height;
        bool isMax, isFull;
        QStringList expectedTail;
    };
    const Case cases[] = {
        {800,
         600,
         false,
         false,
         {QStringLiteral("size 800x600"), QStringLiteral("center"),
          QStringLiteral("minimum 280x400"), QStringLiteral("fullScreen 0"), QStringLiteral("show"),
          QStringLiteral("focus")}},
        {900,
         700,
         true,
         false,
         {QStringLiteral("size 900x700"), QStringLiteral("center"),
          QStringLiteral("minimum 280x400"), QStringLiteral("fullScreen 0"),
          QStringLiteral("maximize"), QStringLiteral("show"), QStringLiteral("focus")}},
        {1000,
         650,
         false,
         true,
         {QStringLiteral("size 1000x650"), QStringLiteral("center"),
          QStringLiteral("minimum 280x400"), QStringLiteral("fullScreen 1"), QStringLiteral("show"),
          QStringLiteral("focus")}},
    };
    for (const Case &c : cases) {
        KvStore::putDouble(SettingKeys::spWindowWidth.key, c.width);
        KvStore::putDouble(SettingKeys::spWindowHeight.key, c.height);
        WindowUtils::saveStateIsMax(c.isMax);
        WindowUtils::saveStateIsFull(c.isFull);
        window.calls.clear();
        window.maximized = window.fullScreen = false;
        initWindow();
        EXPECT_EQ(window.calls.mid(2), c.expectedTail) << c.width;
    }
}

TEST_F(WindowStateTest, ReadyToShowFirstLeavesAStateTheWindowIsIn)
{
    window.fullScreen = true;
    window.maximized = true;
    initWindow();
    EXPECT_EQ(window.calls.value(2), QStringLiteral("fullScreen 0"));
    window.calls.clear();
    window.fullScreen = false;
    window.minimized = true;
    window.maximized = false;
    initWindow();
    EXPECT_EQ(window.calls.value(2), QStringLiteral("restore"));
}

TEST_F(WindowStateTest, SavesTheSizeAndTheFlagsItIsTold)
{
    window.currentSize = QSize(1234, 567);
    await(WindowUtils::saveStateSize());
    EXPECT_EQ(WindowUtils::getSaveStateSize(), QSize(1234, 567));
    WindowUtils::saveStateIsMax(true);
    WindowUtils::saveStateIsFull(true);
    EXPECT_TRUE(WindowUtils::getSaveStateIsMax());
    EXPECT_TRUE(WindowUtils::getSaveStateIsFull());
    WindowUtils::saveStateIsMax(false);
    EXPECT_FALSE(WindowUtils::getSaveStateIsMax());
}

TEST_F(WindowStateTest, TwoClosesWithinOneSecondDestroyOnce)
{
    FakeClock clock;
    SettingUtils::exitAppMode().setValue(ExitAppMode::exit);
    await(AppUtils::handleWindowClose());
    clock.advance(999);
    await(AppUtils::handleWindowClose());
    EXPECT_EQ(window.destroys, 1);
    EXPECT_FALSE(window.preventClose);
    clock.advance(1);
    await(AppUtils::handleWindowClose());
    EXPECT_EQ(window.destroys, 2);
    EXPECT_EQ(shell.exitSyncDialogs, 0);
}

TEST_F(WindowStateTest, SyncSuccessExitWhileSignedOutClosesAtOnce)
{
    FakeClock clock;
    SettingUtils::exitAppMode().setValue(ExitAppMode::syncSuccessExit);
    await(AppUtils::handleWindowClose());
    TestUtils::drainEvents();
    EXPECT_EQ(shell.exitSyncDialogs, 1);
    EXPECT_EQ(window.destroys, 1);
}

TEST_F(WindowStateTest, WithoutANavigatorTheWindowIsDestroyedAtOnce)
{
    FakeClock clock;
    shell.navigator = false;
    await(AppUtils::handleWindowClose());
    EXPECT_EQ(shell.exitSyncDialogs, 0);
    EXPECT_EQ(window.destroys, 1);
}

TEST_F(WindowStateTest, AFailedDestroyAsksTheHostToQuit)
{
    window.failDestroy = true;
    await(AppUtils::destroyWindow());
    EXPECT_EQ(shell.hardQuits, 1);
}

TEST_F(WindowStateTest, ExitAppWithoutSyncDestroysTheWindow)
{
    await(AppUtils::exitApp());
    EXPECT_EQ(window.destroys, 1);
    await(AppHost::restartApp());
    EXPECT_EQ(shell.restarts, 1);
}
