// Every built-in editor theme applied to the desktop editor window with a chapter open: the
// background and the text colour each theme names reach the window, the text stands out from
// the background under it, and one contact sheet of all of them goes to <build>/gallery for
// looking at (with each window at full size beside it).
#include "core/database/tb_article/article_helper.h"
#include "core/setting/setting_utils.h"
#include "core/utils/controller_registry.h"
#include "core/utils/screen_utils.h"
#include "features/book/book_logic.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/editor_tab_host.h"
#include "features/editor/modules/bg/editor_bg.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/tag_page/tag_page.h"
#include "features/home/shelf_fixture.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

// Apart from the files built in the same unit (see qv_test_area).
namespace editor_theme_gallery_test {

using namespace Qt::StringLiterals;

namespace {
QString galleryDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + u"/../gallery/editor_themes"_s;
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(QColor c)
{
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text colour against the background pixels of an area: the value that
// 90 % of the pixels reach (a few bright specks in a picture do not decide it).
double contrastOver(const QImage &background, const QRect &area, QColor text)
{
    std::vector<double> values;
    for (int y = area.top(); y <= area.bottom(); y += 3) {
        for (int x = area.left(); x <= area.right(); x += 3)
            values.push_back(contrast(text, background.pixelColor(x, y)));
    }
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 10];
}

class EditorThemeGalleryTest : public ShelfFixture
{
protected:
    void TearDown() override
    {
        window.reset();
        ControllerRegistry::clear();
        ShelfFixture::TearDown();
    }
};
} // namespace

TEST_F(EditorThemeGalleryTest, EveryThemeReachesTheWindowAndItsTextStandsOut)
{
    SettingUtils::themeMode().setValue(ThemeMode::light);
    const Book book = addBook(u"长夜行"_s);
    const Article article = *await(ArticleHelper::insert(
        ArticleHelper::chapterType(), u"第一章 雨夜"_s, book.id, QString(), false));
    (void)await(ArticleHelper::updateText(
        article.id,
        u"\u3000\u3000雨下了一整夜，街上没有一个人。他把灯关了，坐在窗前，听见远处的钟敲了三下，"
        "又过了很久，才有一辆马车从巷口慢慢驶过。\n"
        "\u3000\u3000“你还不睡吗？”母亲在隔壁问。\n"
        "\u3000\u3000他没有回答。桌上的信已经写了三遍，每一遍都在同一句话前停下来：明天，我要走了。"
        "\n"
        "\u3000\u3000天快亮的时候，雨停了。屋檐上的水一滴一滴落在石阶上，像有人在数着什么。"_s));
    // The application keeps this at the window's size; wider than tall picks the landscape
    // pictures.
    ScreenUtils::screenSize().set(QSizeF(1050, 720));
    openWindow([] { return new QWidget; }, QSize(1050, 720));
    EditorPageDesktop::start(book);
    settle();
    auto *page = qobject_cast<EditorPageDesktop *>(window->navigator()->currentRoute()->content());
    ASSERT_TRUE(page);
    page->bookLogic()->workspace().openTabPage(*await(ArticleHelper::queryById(article.id)), false);
    settle();
    auto *tab = qobject_cast<TagPage *>(page->tabHost()->currentPage());
    ASSERT_TRUE(tab);

    QList<EditorTheme> themes = EditorThemeUtils::editorThemes();
    themes += EditorThemeUtils::editorImageThemes();
    ASSERT_EQ(themes.size(), 35);

    const QSize tile = window->size() / 2;
    constexpr int columns = 5;
    constexpr int caption = 28;
    const int rows = int((themes.size() + columns - 1) / columns);
    QImage sheet(columns * tile.width(), rows * (tile.height() + caption), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter sheetPainter(&sheet);
    QFont captionFont(u"Noto Sans CJK SC"_s);
    captionFont.setPixelSize(16);
    sheetPainter.setFont(captionFont);

    for (int i = 0; i < themes.size(); ++i) {
        const EditorTheme &theme = themes[i];
        SCOPED_TRACE(theme.name.toStdString());
        EditorThemeUtils::setTheme(theme);
        settle();
        EditorBg *bg = page->background();
        ASSERT_TRUE(QTest::qWaitFor([bg] { return !bg->isComposing(); }, 10'000));
        settle();

        // The window is wider than tall: the landscape picture where the theme has one.
        const QString wanted = theme.getBackgroundLandscape();
        if (const std::optional<QRgb> colour = EditorThemeUtils::bgColor(wanted)) {
            ASSERT_TRUE(bg->color().has_value());
            EXPECT_EQ(bg->color()->rgba(), *colour);
        } else {
            EXPECT_EQ(bg->request().path, wanted);
            EXPECT_FALSE(bg->picture().isNull());
            EXPECT_FALSE(bg->isPlaceholder());
        }
        QvTextField *body = tab->bodyField();
        // The text colour reaches the field with the theme's next repaint, which a loaded
        // machine delays.
        (void)QTest::qWaitFor(
            [&] { return body->palette().color(QPalette::Text).rgba() == theme.fontColor; }, 5000);
        EXPECT_EQ(body->palette().color(QPalette::Text).rgba(), theme.fontColor);

        // The text against the background under the body's text lines.
        const QImage under = bg->grab().toImage();
        const QRect textArea(bg->mapFromGlobal(body->viewport()->mapToGlobal(QPoint(0, 0))),
                             body->viewport()->size());
        const double ratio = contrastOver(under, textArea.intersected(under.rect()),
                                          QColor::fromRgba(theme.fontColor));
        EXPECT_GE(ratio, 4.5) << "contrast " << ratio;

        const QImage shot = window->grab().toImage();
        // The chapter's page is see-through: below the text the window shows the background.
        ASSERT_TRUE(bg->isVisible());
        const QPoint free = textArea.center() + QPoint(0, textArea.height() / 3);
        EXPECT_EQ(shot.pixel(bg->mapTo(window.get(), free)), under.pixel(free));
        EXPECT_TRUE(shot.save(galleryDir() +
                              u"/%1_%2.png"_s.arg(i + 1, 2, 10, QChar(u'0')).arg(theme.name)));
        const QPoint at((i % columns) * tile.width(), (i / columns) * (tile.height() + caption));
        sheetPainter.setPen(Qt::black);
        sheetPainter.drawText(
            QRect(at, QSize(tile.width(), caption)), Qt::AlignCenter,
            u"%1  %2  对比 %3"_s.arg(i + 1).arg(theme.name).arg(ratio, 0, 'f', 1));
        sheetPainter.drawImage(QRect(at + QPoint(0, caption), tile),
                               shot.scaled(tile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    sheetPainter.end();
    EXPECT_TRUE(sheet.save(galleryDir() + u"/../editor_themes.png"_s));
}

} // namespace editor_theme_gallery_test
