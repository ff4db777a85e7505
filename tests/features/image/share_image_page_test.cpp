#include "core/database/tb_article/article.h"
#include "core/utils/worker_manger_utils.h"
#include "features/home/shelf_fixture.h"
#include "features/image/share_image_page.h"
#include "features/image/share_picture_area.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_screenshot.h"
#include "widgets/qv_text.h"
#include "widgets/screenshot_controller.h"

#include <QThread>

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
};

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
    EXPECT_TRUE(ScreenshotController::stitch({slice, QImage(5, 3, QImage::Format_RGBA8888)}, 4).isNull());

    // Off screen, the capture gives none at once.
    ScreenshotController lonely;
    EXPECT_FALSE(await(lonely.capture()));
}

} // namespace
