#include "core/setting/kv_store.h"
#include "core/setting/orientation_utils.h"
#include "core/setting/setting_utils.h"
#include "features/mine/phone_pages_fixture.h"
#include "features/settings/dark_mode/dark_mode_page.h"
#include "features/settings/screen_orientation/screen_orientation_page.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_theme/qv_theme_utils.h"

namespace {
class ChoicePagesTest : public PhonePagesFixture
{
protected:
    void TearDown() override
    {
        SettingUtils::themeMode().setValue(ThemeMode::system);
        PhonePagesFixture::TearDown();
    }
};
} // namespace

TEST_F(ChoicePagesTest, DarkModeStoresTheModeTicksOneRowAndTheThemeFollows)
{
    struct Case
    {
        const char *row;
        const char *stored;
        bool dark;
    };
    const bool system = QvThemeUtils::systemIsDark();
    const Case cases[] = {{"深色模式", "dark", true},
                          {"浅色模式", "light", false},
                          {"深色模式", "dark", true},
                          {"跟随系统", "system", system}};
    SettingUtils::themeMode().setValue(ThemeMode::light);
    auto *page = push<DarkModePage>([] { return new DarkModePage; });
    EXPECT_EQ(topRouteName(), QStringLiteral("DarkModePage"));
    EXPECT_EQ(page->labels(), strs({"跟随系统", "浅色模式", "深色模式"}));
    EXPECT_EQ(page->checkedLabels(), strs({"浅色模式"}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        click(page->row(QString::fromUtf8(c.row)));
        EXPECT_EQ(KvStore::getString(QStringLiteral("themeMode"), {}), QString::fromUtf8(c.stored));
        EXPECT_EQ(page->checkedLabels(), QStringList{QString::fromUtf8(c.row)});
        EXPECT_EQ(QvThemeUtils::isDarkMode(), c.dark);
        EXPECT_EQ(QvThemeUtils::getColors(page).isDark, c.dark);
    }
    // Changed elsewhere, the page follows.
    SettingUtils::themeMode().setValue(ThemeMode::dark);
    EXPECT_EQ(page->checkedLabels(), strs({"深色模式"}));
}

TEST_F(ChoicePagesTest, OrientationStoresTheTextAndAppliesIt)
{
    struct Case
    {
        const char *row;
        const char *stored;
        QList<DeviceOrientation> allowed;
    };
    const Case cases[] = {{"横屏模式",
                           "landscape",
                           {DeviceOrientation::landscapeLeft, DeviceOrientation::landscapeRight}},
                          {"跟随系统", "system", {}},
                          {"竖屏模式", "portrait", {DeviceOrientation::portraitUp}}};
    auto *page = push<ScreenOrientationPage>([] { return new ScreenOrientationPage; });
    EXPECT_EQ(topRouteName(), QStringLiteral("ScreenOrientationPage"));
    EXPECT_EQ(page->labels(), strs({"跟随系统", "横屏模式", "竖屏模式"}));
    EXPECT_EQ(page->checkedLabels(), strs({"竖屏模式"})) << "portrait by default";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        click(page->row(QString::fromUtf8(c.row)));
        EXPECT_EQ(KvStore::getString(QStringLiteral("orientationMode"), {}),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(page->checkedLabels(), QStringList{QString::fromUtf8(c.row)});
        EXPECT_EQ(OrientationUtils::preferredOrientations().get(), c.allowed);
    }
    // A text no row names (an older or a newer build's) ticks nothing.
    SettingUtils::orientationMode().setValue(QStringLiteral("sideways"));
    EXPECT_TRUE(page->checkedLabels().isEmpty());
}

TEST_F(ChoicePagesTest, BothPagesFitThePhoneAndTheDesktopWindow)
{
    for (QSize size : {kPhone, kDesktop}) {
        SCOPED_TRACE(size.width());
        expectNothingClipped(push<DarkModePage>([] { return new DarkModePage; }, size));
        window.reset();
        expectNothingClipped(
            push<ScreenOrientationPage>([] { return new ScreenOrientationPage; }, size));
        window.reset();
    }
}
