#include "core/screen/bar_utils.h"
#include "core/screen/keyboard_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/screen_utils.h"
#include "support/test_utils.h"

#include <gtest/gtest.h>

namespace {
class KeyboardBarUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override { await(KvStore::init()); }
};
} // namespace

// The desktop: no bottom padding and no inset, so after the agreement's init the keyboard stays
// hidden at height 0 and every bar height is 0, also after the window changes size.
TEST_F(KeyboardBarUtilsTest, DesktopStaysHiddenWithNoBars)
{
    EXPECT_EQ(KeyboardUtils::height().get(), 0.0);
    EXPECT_EQ(KeyboardUtils::state().get(), KeyboardState::hide);
    EXPECT_FALSE(KeyboardUtils::isShow());
    KeyboardUtils::init();
    ScreenUtils::screenSize().set(QSizeF(1050, 720));
    TestUtils::drainEvents();
    EXPECT_EQ(KeyboardUtils::state().get(), KeyboardState::hide);
    EXPECT_EQ(BarUtils::navBarHeight().getValue(), 0.0);
    EXPECT_EQ(KvStore::getDouble(QStringLiteral("navHeight"), -1), 0.0);
    EXPECT_EQ(BarUtils::getNavBarHeight(), 0.0);
    EXPECT_EQ(BarUtils::getNavBarHeightSmall(), 0.0);
    EXPECT_EQ(toString(KeyboardState::showSoftKeyboard),
              QStringLiteral("KeyboardState.showSoftKeyboard"));
}

// The measurement rule: "navHeight" is b + k only while b > 0; a soft keyboard from an inset
// of 50 on; the height is the inset. Metrics changes measure after the event loop turns.
TEST_F(KeyboardBarUtilsTest, MeasurementFollowsPaddingAndInset)
{
    struct Case
    {
        double padding, inset;
        double navHeight;
        KeyboardState state;
    };
    const Case cases[] = {
        {0, 0, 0, KeyboardState::hide},
        {0, 300, 0, KeyboardState::showSoftKeyboard},
        {20, 49.9, 69.9, KeyboardState::hide},
        {20, 50, 70, KeyboardState::showSoftKeyboard},
    };
    KeyboardUtils::init();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.padding << " " << c.inset);
        KeyboardUtils::bottomPadding().set(c.padding);
        KeyboardUtils::bottomInset().set(c.inset);
        TestUtils::drainEvents();
        EXPECT_DOUBLE_EQ(BarUtils::navBarHeight().getValue(), c.navHeight);
        EXPECT_EQ(KeyboardUtils::state().get(), c.state);
        EXPECT_DOUBLE_EQ(KeyboardUtils::height().get(), c.inset);
    }
}

// Portrait remembers the largest bottom padding seen; landscape also takes "navHeight".
TEST_F(KeyboardBarUtilsTest, NavBarHeightRemembersMaximaPerOrientation)
{
    ScreenUtils::screenSize().set(QSizeF(400, 800));
    KeyboardUtils::bottomPadding().set(30);
    EXPECT_EQ(BarUtils::getNavBarHeight(), 30.0);
    KeyboardUtils::bottomPadding().set(10);
    EXPECT_EQ(BarUtils::getNavBarHeight(), 30.0);
    EXPECT_DOUBLE_EQ(BarUtils::getNavBarHeightSmall(), 21.0);

    ScreenUtils::screenSize().set(QSizeF(800, 400));
    BarUtils::navBarHeight().setValue(44);
    EXPECT_EQ(BarUtils::getNavBarHeight(), 44.0);
    KeyboardUtils::bottomPadding().set(50);
    EXPECT_EQ(BarUtils::getNavBarHeight(), 50.0);
}
