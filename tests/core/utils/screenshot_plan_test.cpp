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
        {1000, 800, 1.25, 1.25, 1, 800, 800},    {1000, 10000, 2, 2, 2, 5000, 5000},
        {500, 10001, 2, 2, 2, 5000, 5001}, // the last slice takes the remainder
        {1000, 16384, 1, 1, 1, 16384, 16384},    {1000, 16385, 1, 0.99, 1, 16385, 16385},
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

TEST(ScreenshotPlanTest, BandsTileEachSliceRowByRow)
{
    struct Case
    {
        double w, h, r;
        int slice;
        int bands;
        int firstLogical, firstPixels;
        int lastOffset, lastLogical, lastPixelTop, lastPixels; // offset from the slice's top
    };
    const Case cases[] = {
        // The worked example: 16,350 rows a slice. A band of 939 rows would end on pixel
        // 1,023.51, across a row; 900 rows end on the whole row 981.
        {1000, 30000, 2, 0, 17, 900, 981, 14400, 600, 15696, 654},
        {1000, 30000, 2, 1, 17, 900, 981, 14400, 600, 15696, 654},
        {1000, 5000, 2, 0, 10, 512, 1024, 4608, 392, 9216, 784},
        {500, 10001, 2, 1, 10, 512, 1024, 4608, 393, 9216, 786}, // the remainder slice
        {1000, 801, 1.25, 0, 1, 801, 1002, 0, 801, 0, 1002},     // ceil(801 x 1.25)
        {1000, 3000, 1.001, 0, 3, 1000, 1001, 2000, 1000, 2002, 1001},
        {1000, 9000, 1.75, 0, 16, 584, 1022, 8760, 240, 15330, 420}, // 7 rows every 4
        {1000, 8290, 2.55, 0, 11, 400, 1020, 4000, 145, 10200, 370}, // 51 rows every 20
        // A remainder of 52 rows goes with the band above it.
        {1000, 2100, 1, 0, 2, 1024, 1024, 1024, 1076, 1024, 1076},
    };
    for (const Case &c : cases) {
        const ScreenshotPlan plan = *ScreenshotPlan::make(c.w, c.h, c.r);
        const QList<ScreenshotBand> bands = plan.bands(c.slice);
        ASSERT_EQ(bands.size(), c.bands) << c.h << " " << c.r;
        const int sliceTop = c.slice * plan.sliceHeight;
        EXPECT_EQ(bands.front().logicalHeight, c.firstLogical) << c.h;
        EXPECT_EQ(bands.front().pixelHeight, c.firstPixels) << c.h;
        EXPECT_EQ(bands.back().top - sliceTop, c.lastOffset) << c.h;
        EXPECT_EQ(bands.back().logicalHeight, c.lastLogical) << c.h;
        EXPECT_EQ(bands.back().pixelTop, c.lastPixelTop) << c.h;
        EXPECT_EQ(bands.back().pixelHeight, c.lastPixels) << c.h;
        // Together the bands are the slice's logical rows and its pixel rows, each once.
        int top = sliceTop;
        int pixels = 0;
        for (const ScreenshotBand &band : bands) {
            EXPECT_EQ(band.top, top) << c.h;
            EXPECT_EQ(band.pixelTop, pixels) << c.h;
            // Each edge lies on a whole pixel row, so no row is shared by two bands.
            EXPECT_NEAR((band.top - sliceTop) * plan.ratio, band.pixelTop, 1e-9) << c.h;
            EXPECT_GT(band.pixelHeight, 0) << c.h;
            top += band.logicalHeight;
            pixels += band.pixelHeight;
        }
        EXPECT_EQ(top - sliceTop,
                  c.slice + 1 < plan.count ? plan.sliceHeight : plan.lastSliceHeight);
        EXPECT_EQ(pixels, plan.slicePixelHeight(c.slice)) << c.h;
    }
    const ScreenshotPlan example = *ScreenshotPlan::make(1000, 30000, 2);
    EXPECT_EQ(example.pixelWidth(1000), 1090);
    EXPECT_EQ(example.pixelHeight(), 32700);
}

TEST(ScreenshotPlanTest, TheDiagnosticLineUsesTheFullWidthColon)
{
    const ScreenshotPlan plan = *ScreenshotPlan::make(1000, 30000, 2);
    EXPECT_EQ(ScreenshotPlan::diagnosticLine(1000, 30000, plan),
              QStringLiteral("boundary width: 1000, height: 30000, devicePixelRatio: 1.09, "
                             "pageCount：2, pageHeight: 15000"));
}

TEST(PngUtilsTest, RowsWrittenInBandsGiveTheSameFileAsTheWholeImage)
{
    QImage image(9, 10, QImage::Format_RGBA8888);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 9; ++x)
            image.setPixelColor(x, y, QColor(x * 20, y * 25, (x * y) % 255, 255 - y));
    PngRowWriter writer(9, 10, 2);
    EXPECT_TRUE(writer.writeRows(image.copy(0, 0, 9, 4)));
    EXPECT_TRUE(writer.writeRows(image.copy(0, 4, 9, 6)));
    EXPECT_EQ(writer.finish(), PngUtils::encodeRgbaSub(image, 2));

    // A band of the wrong width, rows past the height, or rows missing: no file.
    PngRowWriter narrow(9, 10, 2);
    EXPECT_FALSE(narrow.writeRows(image.copy(0, 0, 8, 10)));
    EXPECT_TRUE(narrow.finish().isEmpty());
    PngRowWriter over(9, 10, 2);
    EXPECT_TRUE(over.writeRows(image));
    EXPECT_FALSE(over.writeRows(image.copy(0, 0, 9, 1)));
    EXPECT_TRUE(over.finish().isEmpty());
    PngRowWriter shortOf(9, 10, 2);
    EXPECT_TRUE(shortOf.writeRows(image.copy(0, 0, 9, 9)));
    EXPECT_TRUE(shortOf.finish().isEmpty());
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
