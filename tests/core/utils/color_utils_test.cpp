#include "core/utils/color_utils.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(ColorUtilsTest, HexToColor)
{
    const struct
    {
        const char *text;
        quint32 argb;
    } cases[] = {
        {"#80FF0000", 0x80FF0000}, {"80ff0000", 0x80FF0000}, {"00FF00", 0xFF00FF00},
        {"#00ff00", 0xFF00FF00},   {"##0000FF", 0xFF0000FF}, {"#12345", 0xFFFFFFFF},
        {"1234567", 0xFFFFFFFF},   {"", 0xFFFFFFFF},         {"#F5F6F9", 0xFFF5F6F9},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IntColorComponents::getValue(ColorUtils::hexToColor(QString::fromLatin1(c.text))),
                  c.argb)
            << c.text;
    for (const char *bad : {"GG0000", "+12345", "0x1234", "12 456"})
        EXPECT_THROW(ColorUtils::hexToColor(QString::fromLatin1(bad)), std::invalid_argument)
            << bad;
}

TEST(ColorUtilsTest, ColorToHexAndIntegerComponents)
{
    EXPECT_EQ(ColorUtils::colorToHex(QColor(255, 0, 0)), QStringLiteral("FF0000"));
    EXPECT_EQ(ColorUtils::colorToHex(QColor(1, 2, 171, 5)), QStringLiteral("0102AB"));

    const QColor c(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(IntColorComponents::getValue(c), 0x78123456u);
    EXPECT_EQ(IntColorComponents::intRed(c), 0x12);
    EXPECT_EQ(IntColorComponents::intGreen(c), 0x34);
    EXPECT_EQ(IntColorComponents::intBlue(c), 0x56);
    // Channels are rounded to the nearest integer, not cut.
    EXPECT_EQ(IntColorComponents::intRed(QColor::fromRgbF(0.5f, 0, 0)), 128);
    EXPECT_EQ(IntColorComponents::getValue(QColor::fromRgba(0x99333333)), 0x99333333u);
}
