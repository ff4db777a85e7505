#include "core/database/tb_article/article.h"
#include "core/setting/setting_editor_layout_horizontal_padding.h"
#include "core/utils/screenshot_plan.h"
#include "core/utils/worker_manger_utils.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/home/shelf_fixture.h"
#include "features/image/share_image_page.h"
#include "features/image/share_picture_area.h"
#include "support/hostile_pictures.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_screenshot.h"
#include "widgets/qv_text.h"
#include "widgets/screenshot_controller.h"

#include <QPainter>
#include <QThread>
#include <cstring>

namespace {

class ShareImagePageTest : public ShelfFixture
{
protected:
    void SetUp() override
    {
        ShelfFixture::SetUp();
        await(WorkerMangerUtils::init());
    }
    Article chapter(qint64 words, const QString &text = QStringLiteral("第一段。\n第二段。"))
    {
        Article a;
        a.name = QStringLiteral("第一章");
        a.text = text;
        a.wordsNumAll = words;
        a.wordsNumText = words;
        return a;
    }
    ShareImagePage *page() const { return window->findChild<ShareImagePage *>(); }
    static QString paragraphs(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("夜色深沉，远处的山峦隐没在雾里。他推开门，风雪扑面而来%1。\n")
                        .arg(i);
        return text;
    }
};

// The picture as the capture's rule states it, drawn the plain way: every slice drawn whole
// into an image of its own, then the slices stitched.
QImage drawnWhole(QWidget *target, const ScreenshotPlan &plan)
{
    const int width = plan.pixelWidth(target->width());
    QList<QImage> slices;
    for (int i = 0; i < plan.count; ++i) {
        const int logical = i + 1 < plan.count ? plan.sliceHeight : plan.lastSliceHeight;
        QImage slice(width, plan.slicePixelHeight(i), QImage::Format_RGBA8888_Premultiplied);
        slice.setDevicePixelRatio(plan.ratio);
        slice.fill(Qt::transparent);
        QPainter painter(&slice);
        target->render(&painter, QPoint(),
                       QRegion(0, i * plan.sliceHeight, target->width(), logical),
                       QWidget::DrawChildren);
        painter.end();
        slices.append(slice);
    }
    return ScreenshotController::stitch(slices, width);
}

// The rows where two pictures of one size differ (all of them when the sizes differ).
QList<int> differingRows(const QImage &actual, const QImage &expected)
{
    QList<int> rows;
    const bool sameSize = actual.size() == expected.size();
    const QImage a = actual.convertToFormat(QImage::Format_RGBA8888);
    const QImage b = expected.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < expected.height(); ++y) {
        if (!sameSize ||
            std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(b.width()) * 4) != 0)
            rows.append(y);
    }
    return rows;
}

// The columns of image that hold anything but the background colour.
std::pair<int, int> inkColumns(const QImage &image, QRgb background)
{
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST_F(ShareImagePageTest, TheWordCountWarningStartsAboveTenThousand)
{
    openWindow([] { return new QWidget; });
    ShareImagePage::start(std::nullopt, chapter(10000));
    settle();
    ASSERT_NE(page(), nullptr);
    EXPECT_NE(toast(), ShareImagePage::kWarning);
    NavigatorUtils::close(page());
    settle();
    ShareImagePage::start(std::nullopt, chapter(10001));
    settle();
    EXPECT_EQ(toast(), QStringLiteral("注意：此文章字数过多，图片和文字可能会非常模糊"));
    ASSERT_NE(page(), nullptr);
}

TEST_F(ShareImagePageTest, AuthorLineAndFooterFollowTheBook)
{
    openWindow([] { return new QWidget; });
    Book book;
    book.name = QStringLiteral("长夜");
    book.author = QStringLiteral("某人");
    ShareImagePage::start(book, chapter(5));
    settle();
    ASSERT_NE(page()->authorText(), nullptr);
    EXPECT_EQ(page()->authorText()->text(), QStringLiteral("文 / 某人"));
    EXPECT_EQ(page()->footerBook()->text(), QStringLiteral("《长夜》"));
    // A short chapter still fills the window less 40, with the footer below.
    EXPECT_GE(page()->pictureArea()->height(), window->height() - 40 + 40);
    NavigatorUtils::close(page());
    settle();
    book.author.clear();
    ShareImagePage::start(book, chapter(5));
    settle();
    EXPECT_EQ(page()->authorText(), nullptr);
    NavigatorUtils::close(page());
    settle();
    ShareImagePage::start(std::nullopt, chapter(5));
    settle();
    EXPECT_EQ(page()->footerBook()->text(), QString());
    EXPECT_EQ(page()->authorText(), nullptr);
}

TEST_F(ShareImagePageTest, APictureBackgroundRepeatsDownTheArea)
{
    EXPECT_EQ(SharePictureArea::tiles(2500, 1000), std::make_pair(2, 500));
    EXPECT_EQ(SharePictureArea::tiles(3000, 1000), std::make_pair(3, 0));
    EXPECT_EQ(SharePictureArea::tiles(0, 1000), std::make_pair(0, 0));

    // A built-in paper (an asset) is drawn like the same picture picked from a file; one that
    // claims a huge size is not decoded and leaves the area bare, like a missing file.
    const QString paper = QStringLiteral("assets/papers/inner/01.png");
    const QString copy = dir.filePath(QStringLiteral("paper.png"));
    ASSERT_TRUE(QvAssets::load(paper).save(copy));
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    ASSERT_TRUE(HostilePictures::write(huge, HostilePictures::png(60000, 60000)));
    auto drawn = [](const QString &background) {
        SharePictureArea area;
        area.resize(120, 300);
        area.setTileHeight(200);
        area.setBackground(background);
        return area.grab().toImage();
    };
    const QImage bare = drawn(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_EQ(drawn(paper), drawn(copy));
    EXPECT_NE(drawn(paper), bare);
    EXPECT_EQ(drawn(huge), bare);
}

TEST_F(ShareImagePageTest, TheCaptureIsTheWholePictureStitchedOffTheUiThread)
{
    openWindow([] { return new QWidget; }, {600, 500});
    QString longText;
    for (int i = 0; i < 200; ++i)
        longText += QStringLiteral("这是第%1段文字。\n").arg(i);
    ShareImagePage::start(std::nullopt, chapter(5, longText));
    settle();
    ShareImagePage *shown = page();
    ASSERT_NE(shown, nullptr);
    const int height = shown->picture()->height();
    ASSERT_GT(height, 500); // taller than the window: more than the visible part is captured
    const std::optional<QByteArray> png = await(shown->controller()->capture());
    ASSERT_TRUE(png);
    const QImage image = QImage::fromData(*png, "PNG");
    EXPECT_EQ(image.height(), height); // ratio 1 offscreen, one slice
    EXPECT_EQ(image.width(), shown->picture()->width());

    // Stitching runs on a pool thread.
    QThread *stitchThread = nullptr;
    QImage slice(4, 3, QImage::Format_RGBA8888);
    slice.fill(Qt::red);
    auto job = [&] {
        stitchThread = QThread::currentThread();
        return ScreenshotController::stitch({slice, slice}, 4);
    };
    const QImage joined = await(WorkerMangerUtils::execute(job));
    EXPECT_NE(stitchThread, QThread::currentThread());
    EXPECT_EQ(joined.size(), QSize(4, 6));
    EXPECT_TRUE(
        ScreenshotController::stitch({slice, QImage(5, 3, QImage::Format_RGBA8888)}, 4).isNull());

    // Off screen, the capture gives none at once.
    ScreenshotController lonely;
    EXPECT_FALSE(await(lonely.capture()));
}

TEST_F(ShareImagePageTest, TheCaptureDrawnInBandsIsThePictureOfTheSlicesDrawnWhole)
{
    // A tiled picture background (stretched copies) and wrapped text: what a band edge could
    // shift by a pixel if a band began off the slice's pixel grid.
    QImage tile(90, 70, QImage::Format_RGB32);
    {
        QPainter painter(&tile);
        QLinearGradient gradient(0, 0, 90, 70);
        gradient.setColorAt(0, QColor(0xFFE8DCC4));
        gradient.setColorAt(1, QColor(0xFF8A6F4A));
        painter.fillRect(tile.rect(), gradient);
        painter.drawLine(0, 0, 90, 70);
    }
    const QString tilePath = dir.filePath(QStringLiteral("tile.png"));
    ASSERT_TRUE(tile.save(tilePath));
    EditorThemeUtils::setEditorBg(tilePath);
    openWindow([] { return new QWidget; }, {300, 500});
    ShareImagePage::start(std::nullopt, chapter(5, paragraphs(45)));
    settle();
    ShareImagePage *shown = page();
    ASSERT_NE(shown, nullptr);
    QvScreenshot *target = shown->picture();
    struct Case
    {
        double ratio;
        int slices; // at least
    };
    // 2.55: two slices, the second starting between two pixel rows; 1.09 (the ratio of the
    // tallest chapters) and 2.55 are no whole number of 64ths, so a band's edges and glyphs
    // fall between pixel rows; 1.25 and 1 are exact. Every case is drawn in several bands.
    for (const Case &c : {Case{2.55, 2}, Case{1.09, 1}, Case{1.25, 1}, Case{1, 1}}) {
        const std::optional<ScreenshotPlan> plan =
            ScreenshotPlan::make(target->width(), target->height(), c.ratio);
        ASSERT_TRUE(plan);
        ASSERT_GE(plan->count, c.slices) << target->height();
        ASSERT_DOUBLE_EQ(plan->ratio, c.ratio) << target->height();
        if (c.ratio == 2.55) {
            // The second slice starts between two pixel rows.
            ASSERT_NE(plan->sliceHeight % 20, 0) << target->height();
        }
        ASSERT_GT(plan->bands(0).size(), 2) << c.ratio;
        const QImage expected = drawnWhole(target, *plan);
        ASSERT_FALSE(expected.isNull());
        shown->controller()->setPixelRatio(c.ratio);
        const std::optional<QByteArray> png = await(shown->controller()->capture());
        ASSERT_TRUE(png) << c.ratio;
        const QImage decoded =
            QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGBA8888);
        ASSERT_EQ(decoded.size(), expected.size()) << c.ratio;
        EXPECT_EQ(differingRows(decoded, expected), QList<int>()) << c.ratio;
        EXPECT_EQ(differingRows(await(shown->controller()->captureImage()), expected), QList<int>())
            << c.ratio;
    }
}

TEST_F(ShareImagePageTest, TheTextKeepsTheEditorsSideMarginsOfTheWindowWidth)
{
    const QRgb paper = 0xFFF6F1E7;
    EditorThemeUtils::setEditorBg(QString::number(paper));
    openWindow([] { return new QWidget; }, {600, 700});
    Book book;
    book.name = QStringLiteral("长夜");
    book.author = QStringLiteral("某人");
    struct Case
    {
        qint64 percent;
        int left, right; // percent / 100 x 600 x 0.5, the left one x 1.2
    };
    for (const Case &c : {Case{4, 14, 12}, Case{10, 36, 30}, Case{0, 0, 0}}) {
        SettingEditorLayoutHorizontalPadding::setValue(c.percent);
        ShareImagePage::start(book, chapter(5, paragraphs(12)));
        settle();
        ShareImagePage *shown = page();
        ASSERT_NE(shown, nullptr);
        const QImage picture =
            shown->pictureArea()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const auto [first, last] = inkColumns(picture, paper);
        // The lines start at the left margin (a glyph's ink a pixel or two in) and the
        // footer's last text ends at the right one.
        EXPECT_GE(first, c.left) << c.percent;
        EXPECT_LE(first, c.left + 4) << c.percent;
        // (The picture is the window less the scroll bar wide.)
        EXPECT_LE(last, picture.width() - c.right - 1) << c.percent;
        EXPECT_GE(last, picture.width() - c.right - 8) << c.percent;
        NavigatorUtils::close(shown);
        settle();
    }
}

} // namespace
