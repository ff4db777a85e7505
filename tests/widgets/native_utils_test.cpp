#include "support/fake_clock.h"
#include "widgets/native_utils.h"
#include "widgets/qv_page.h"
#include "widgets_fixture.h"

// The host's splash calls block and unblock every page's touches; other methods are answered
// "not implemented", also before the channel's first use registers the handler.
TEST_F(WidgetsFixture, HostSplashCallsBlockAndUnblockTouches)
{
    NativeChannel &raw = NativeChannel::instance();
    EXPECT_EQ(raw.callFromHost(QStringLiteral("onSplashAdShow")),
              NativeChannel::Answer::notImplemented);
    EXPECT_FALSE(QvPage::stopTouch().get());

    FakeClock clock;
    NativeChannel &channel = NativeUtils::channel();
    EXPECT_EQ(channel.callFromHost(QStringLiteral("onSplashAdShow")),
              NativeChannel::Answer::success);
    EXPECT_TRUE(QvPage::stopTouch().get());
    clock.advance(200);
    EXPECT_TRUE(QvPage::stopTouch().get()) << "only the splash closes after 200 ms";
    EXPECT_EQ(channel.callFromHost(QStringLiteral("onSplashAdClose")),
              NativeChannel::Answer::success);
    EXPECT_FALSE(QvPage::stopTouch().get());
    EXPECT_EQ(channel.callFromHost(QStringLiteral("updateIME")),
              NativeChannel::Answer::notImplemented);

    EXPECT_TRUE(await(NativeUtils::isGrantedAndroidStoragePermission()));
    channel.clearCalls();
    await(NativeUtils::hardQuit());
    ASSERT_EQ(channel.calls().size(), 1);
    EXPECT_EQ(channel.calls().first().method, QStringLiteral("hardQuit"));
    EXPECT_TRUE(channel.calls().first().arguments.isEmpty());
}
