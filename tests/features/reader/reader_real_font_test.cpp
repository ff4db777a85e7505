// The pagination with the real text layout and Noto Sans CJK at the reader's default settings:
// what a cut measured is what a page paints.
#include "core/enums/reader_style.h"
#include "features/reader/reader_assets.h"
#include "features/reader/reader_colors.h"
#include "features/reader/reader_text_painter.h"
#include "features/reader/reader_utils.h"
#include "features/reader/widgets/reader_page_item.h"
#include "widgets/qv_assets.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

ReaderTextStyle defaultStyle()
{
    ReaderTextStyle style;
    style.colour = Qt::black;
    style.fontSize = 17 * 0.95;
    style.lineHeight = 18.0 / 25 + 1;
    style.family = QStringLiteral("Noto Sans CJK SC");
    return style;
}

QSizeF area()
{
    return ReaderUtils::pageArea(QSizeF(1050, 720), 0, 17, 18.0 / 25 + 1);
}

QString chapter()
{
    const QString sentences[] = {
        QStringLiteral("夜色深沉，远处的山峦隐没在雾里。"),
        QStringLiteral("他推开门，风雪扑面而来，iPhone 15 的屏幕亮了一下。"),
        QStringLiteral("“你来了。”她说，声音轻得像 2024 年的第一场雪。"),
        QStringLiteral("灯火渐次熄灭，城市沉入无边的寂静😀，只剩下钟声。"),
    };
    QString text;
    for (int paragraph = 0; paragraph < 60; ++paragraph) {
        text += QStringLiteral("\u3000\u3000");
        for (int i = 0; i < 3 + paragraph % 17; ++i)
            text += sentences[(paragraph + i) % 4];
        text += paragraph % 9 == 4 ? QStringLiteral("\n\n") : QStringLiteral("\n");
    }
    return text;
}

// The lowest row holding ink in image, or -1.
int lowestInk(const QImage &image)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 200)
                return y;
        }
    }
    return -1;
}

// The short chapter is measured on the calling thread; the long one (hundreds of paragraphs)
// has its paragraphs counted on the worker threads first.
TEST(ReaderRealFontTest, TheFastCutEqualsTheLiteralOneWithTheRealLayout)
{
    for (const QString &text : {chapter(), chapter().repeated(6)}) {
        ReaderTextPainter fast(defaultStyle());
        ReaderTextPainter literal(defaultStyle());
        const QStringList pages = ReaderUtils::splitPageTexts(text, fast, area(), 17 * 5);
        EXPECT_GT(pages.size(), 5);
        EXPECT_EQ(pages, ReaderUtils::splitPageTextsLiteral(text, literal, area(), 17 * 5));
        EXPECT_EQ(pages.join(QString()), text);
    }
}

TEST(ReaderRealFontTest, TheLastPaintedLineEndsInsideTheTextArea)
{
    const QString text = chapter();
    ReaderTextPainter layout(defaultStyle());
    const QStringList pages = ReaderUtils::splitPageTexts(text, layout, area(), 17 * 5);
    ASSERT_GT(pages.size(), 5);
    for (int i = 0; i < pages.size() - 1; ++i) {
        const qreal height = area().height() - (i == 0 ? 17 * 5 : 0);
        // Painted without a limit, so that nothing would hide a line that runs over.
        QImage image(int(area().width()) + 20, int(height) + 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        layout.paint(painter, pages[i], QPointF(0, 0), area().width(), 1e6);
        painter.end();
        const int ink = lowestInk(image);
        EXPECT_GT(ink, height * 0.8) << "page " << i << " is far from full";
        EXPECT_LT(ink, height) << "page " << i;
    }
}

TEST(ReaderRealFontTest, APageTallerThanItsAreaPaintsNothingOverTheFooter)
{
    // A font too large for the area: the page's one character would reach into the footer.
    ReaderTextStyle style = defaultStyle();
    style.fontSize = 200;
    style.lineHeight = 1;
    Article article;
    article.name = QStringLiteral("第一章");
    auto look = std::make_shared<ReaderPageLook>();
    look->textStyle = style;
    look->background = {ReaderBackground::Kind::colour, QColor(Qt::white), {}, false};
    look->readerFontSize = 17;
    look->textAreaHeight = 100;
    auto bean = std::make_shared<ReaderPageBean>(
        ReaderPageBean{1, 3, QStringLiteral("书"), QStringLiteral("龍龍"), article});
    ReaderPageItem item(bean, look);
    item.resize(1050, 720);
    QImage image(item.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    item.render(painter);
    painter.end();
    const QRectF text = item.textRect();
    EXPECT_DOUBLE_EQ(text.top(), 40);
    EXPECT_DOUBLE_EQ(text.height(), 100);
    // Below the text area only the footer's page number (left) may hold ink.
    QImage below =
        image.copy(200, int(text.bottom()) + 1, 800, image.height() - int(text.bottom()) - 1);
    EXPECT_EQ(lowestInk(below), -1);
}

TEST(ReaderRealFontTest, AFirstPageShowsTheBookNameAndTheTitleBlock)
{
    Article article;
    article.name = QStringLiteral("第三章 归途");
    auto look = std::make_shared<ReaderPageLook>();
    look->textStyle = defaultStyle();
    look->background = {ReaderBackground::Kind::colour, QColor(Qt::white), {}, false};
    look->readerFontSize = 17;
    look->textAreaHeight = area().height();
    auto first = std::make_shared<ReaderPageBean>(
        ReaderPageBean{0, 4, QStringLiteral("长夜将尽"), QStringLiteral("正文"), article});
    auto later = std::make_shared<ReaderPageBean>(
        ReaderPageBean{2, 4, QStringLiteral("长夜将尽"), QStringLiteral("正文"), article});
    ReaderPageItem one(first, look);
    ReaderPageItem three(later, look);
    one.resize(1050, 720);
    three.resize(1050, 720);
    EXPECT_EQ(one.headerText(), QStringLiteral("长夜将尽"));
    EXPECT_EQ(three.headerText(), QStringLiteral("第三章 归途"));
    EXPECT_EQ(one.pageNumberText(), QStringLiteral("1/4"));
    EXPECT_EQ(three.pageNumberText(), QStringLiteral("3/4"));
    // The title block takes readerFontSize x 5 from the first page only.
    EXPECT_DOUBLE_EQ(one.textRect().top(), 10 + 30 + 17 * 5);
    EXPECT_DOUBLE_EQ(three.textRect().top(), 10 + 30);
    EXPECT_DOUBLE_EQ(one.textRect().left(), 20);
    EXPECT_DOUBLE_EQ(one.textRect().width(), 1010);
    EXPECT_TRUE(one.headerGroupRect().contains(QPoint(25, 25)));
    EXPECT_FALSE(one.headerGroupRect().contains(QPoint(500, 300)));
}

// The reader's parchment is the editor look's paper "羊皮纸" (450 x 800), the one picture of
// that name, also once the reader's own pictures are registered.
TEST(ReaderRealFontTest, ParchmentIsTheEditorLooksPaper)
{
    ReaderAssets::ensureLoaded();
    const QString path = ReaderStyleUtils::background(ReaderStyle::parchment);
    EXPECT_EQ(path, QStringLiteral("assets/papers/羊皮纸.png"));
    const QImage picture = QvAssets::load(path);
    EXPECT_EQ(picture.size(), QSize(450, 800));
}

} // namespace
