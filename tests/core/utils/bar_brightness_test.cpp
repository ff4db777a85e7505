#include "core/utils/bar_brightness.h"

#include <gtest/gtest.h>

namespace {
const char *name(Brightness b)
{
    return b == Brightness::light ? "light" : "dark";
}
} // namespace

TEST(BarBrightnessTest, LuminanceOfTheGreysAroundTheThreshold)
{
    EXPECT_NEAR(BarBrightness::relativeLuminance(0xFF959595), 0.3005, 0.0001);
    EXPECT_NEAR(BarBrightness::relativeLuminance(0xFF949494), 0.2961, 0.0001);
    EXPECT_DOUBLE_EQ(BarBrightness::relativeLuminance(0xFF000000), 0.0);
    EXPECT_DOUBLE_EQ(BarBrightness::relativeLuminance(0xFFFFFFFF), 1.0);
    // Green weighs most; a channel at 10 is still on the straight part of the curve.
    EXPECT_NEAR(BarBrightness::relativeLuminance(0xFF00FF00), 0.7152, 1e-9);
    EXPECT_NEAR(BarBrightness::relativeLuminance(0xFF0A0A0A), 10 / 255.0 / 12.92, 1e-12);
}

TEST(BarBrightnessTest, BarsByTextColourAndTitleBar)
{
    const struct
    {
        QRgb text;
        bool transparent;
        Brightness navigation;
        Brightness status;
    } cases[] = {
        {0xFF959595, true, Brightness::light, Brightness::light},
        {0xFF959595, false, Brightness::light, Brightness::light},
        {0xFF949494, true, Brightness::dark, Brightness::dark},
        {0xFF949494, false, Brightness::dark, Brightness::light},
        // The default light and dark editor text colours.
        {0xFF1A1A1C, true, Brightness::dark, Brightness::dark},
        {0xFF1A1A1C, false, Brightness::dark, Brightness::light},
        {0xFFBBBBBB, true, Brightness::light, Brightness::light},
        {0xFFBBBBBB, false, Brightness::light, Brightness::light},
        // Alpha plays no part: a see-through light grey is still light.
        {0x00959595, true, Brightness::light, Brightness::light},
        {0x40949494, true, Brightness::dark, Brightness::dark},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.text << " transparent=" << c.transparent);
        EXPECT_STREQ(name(BarBrightness::navigationBar(c.text)), name(c.navigation));
        EXPECT_STREQ(name(BarBrightness::statusBar(c.text, c.transparent)), name(c.status));
    }
}
