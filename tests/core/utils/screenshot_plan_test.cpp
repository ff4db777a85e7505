#include "core/utils/png_utils.h"
#include "core/utils/screenshot_plan.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(ScreenshotPlanTest, RatioSlicesAndHeightsFollowTheSliceLimit)
{
    struct Case
    {
        double w, h, r;
        double ratio;
        int count, slice, last;
    };
    const Case cases[] = {
        {1000, 30000, 2, 1.09, 2, 15000, 15000}, // the worked example
        {1000, 800, 1.25, 1.25, 1, 800, 800},
        {1000, 10000, 2, 2, 2, 5000, 5000},
        {500, 10001, 2, 2, 2, 5000, 5001}, // the last slice takes the remainder
        {1000, 16384, 1, 1, 1, 16384, 16384},
        {1000, 16385, 1, 0.99, 1, 16385, 16385},
    };
    for (const Case &c : cases) {
        const std::optional<ScreenshotPlan> plan = ScreenshotPlan::make(c.w, c.h, c.r);
        ASSERT_TRUE(plan) << c.h;
        EXPECT_DOUBLE_EQ(plan->ratio, c.ratio) << c.h;
        EXPECT_EQ(plan->count, c.count) << c.h;
        EXPECT_EQ(plan->sliceHeight, c.slice) << c.h;
        EXPECT_EQ(plan->lastSliceHeight, c.last) << c.h;
    }
    // Absurdly tall content would need a ratio under 0.01: no capture instead of a division by 0.
    EXPECT_FALSE(ScreenshotPlan::make(1000, 2'000'000, 1));
    EXPECT_FALSE(ScreenshotPlan::make(1000, 0, 1));
}

TEST(ScreenshotPlanTest, TheDiagnosticLineUsesTheFullWidthColon)
{
    const ScreenshotPlan plan = *ScreenshotPlan::make(1000, 30000, 2);
    EXPECT_EQ(ScreenshotPlan::diagnosticLine(1000, 30000, plan),
              QStringLiteral("boundary width: 1000, height: 30000, devicePixelRatio: 1.09, "
                             "pageCount：2, pageHeight: 15000"));
}

TEST(PngUtilsTest, EncodesRgbaThatReadsBackThePixels)
{
    QImage image(7, 5, QImage::Format_RGBA8888);
    image.fill(QColor(10, 200, 30, 255));
    image.setPixelColor(3, 2, QColor(250, 1, 2, 128));
    const QByteArray png = PngUtils::encodeRgbaSub(image, 2);
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    const QImage back = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(back.size(), image.size());
    EXPECT_EQ(back.pixelColor(0, 0), QColor(10, 200, 30, 255));
    EXPECT_EQ(back.pixelColor(3, 2), QColor(250, 1, 2, 128));
}
