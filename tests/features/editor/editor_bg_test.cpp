#include "core/extensions/theme_ext.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/screen_utils.h"
#include "features/editor/modules/bg/editor_bg.h"
#include "features/editor/modules/bg/editor_bg_cache.h"
#include "features/editor/modules/bg/editor_bg_composer.h"
#include "features/editor/modules/bg/multiply_painter.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "support/hostile_pictures.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_bilinear_rows.h"
#include "widgets/qv_gaussian_blur.h"
#include "widgets/widgets_fixture.h"

#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {
class EditorBgTest : public WidgetsFixture
{
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        ThemeExt::darkMode().set(false);
        ScreenUtils::screenSize().set(QSizeF(600, 900));
        EditorBgCache::instance().clear();
    }

    // A picture of one colour in the test's home.
    static QString solidPicture(QRgb colour, const QString &name = u"solid.png"_s)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir(TestUtils::homePath()).filePath(name);
        image.save(path);
        return path;
    }

    EditorBg *showBg(QSize size = QSize(300, 400))
    {
        auto *page = new QWidget(home);
        page->resize(size);
        page->show();
        auto *bg = new EditorBg(page);
        bg->show();
        waitForPicture(bg);
        return bg;
    }

    static void waitForPicture(EditorBg *bg)
    {
        (void)QTest::qWaitFor([bg] { return !bg->isComposing(); }, 5000);
        TestUtils::drainEvents();
    }

    static QRgb centre(EditorBg *bg)
    {
        return bg->grab().toImage().pixel(bg->width() / 2, bg->height() / 2);
    }
};

#define expectNear(...)                                                                            \
    do {                                                                                           \
        SCOPED_TRACE(#__VA_ARGS__);                                                                \
        expectNearAt(__VA_ARGS__);                                                                 \
    } while (0)
void expectNearAt(QRgb got, int r, int g, int b, int tolerance = 2)
{
    EXPECT_NEAR(qRed(got), r, tolerance);
    EXPECT_NEAR(qGreen(got), g, tolerance);
    EXPECT_NEAR(qBlue(got), b, tolerance);
}

TEST_F(EditorBgTest, AColourIsAPlainBoxWhateverTheEffect)
{
    SettingUtils::editorBgEffects().setValue(u"暗色"_s);
    EditorBg *bg = showBg();
    ASSERT_TRUE(bg->color());
    EXPECT_EQ(bg->color()->rgba(), 0xFFFFFFFFu);
    EXPECT_TRUE(bg->picture().isNull());
    expectNear(centre(bg), 255, 255, 255, 0);
    EXPECT_EQ(bg->size(), QSize(300, 400)); // fills its parent
}

TEST_F(EditorBgTest, TintedEffectsCoverThePictureAtSixtyPercent)
{
    EditorThemeUtils::setEditorBg(solidPicture(qRgb(200, 100, 50)));
    SettingUtils::editorBgEffects().setValue(u"暗色"_s);
    EditorBg *bg = showBg();
    ASSERT_FALSE(bg->color());
    expectNear(centre(bg), 80, 40, 20); // 40 % of the picture

    SettingUtils::editorBgEffects().setValue(u"浅色"_s);
    waitForPicture(bg);
    // 0.4 x picture + 0.6 x 0xDBE0EA
    expectNear(centre(bg), 211, 175, 160);

    SettingUtils::editorBgEffects().setValue(u"不存在"_s);
    waitForPicture(bg);
    expectNear(centre(bg), 200, 100, 50);
}

TEST_F(EditorBgTest, PaperTextureMultipliesAndGlassBlursUnderItsMask)
{
    EditorThemeUtils::setEditorBg(solidPicture(qRgb(200, 180, 160)));
    SettingUtils::editorBgEffects().setValue(u"纸张纹理"_s);
    EditorBg *bg = showBg();
    const QRgb paper = centre(bg);
    EXPECT_LT(qRed(paper), 200);
    EXPECT_LT(qGreen(paper), 180);
    EXPECT_LT(qBlue(paper), 160);

    SettingUtils::editorBgEffects().setValue(u"毛玻璃·暗"_s);
    waitForPicture(bg);
    const QRgb glass = centre(bg);
    EXPECT_LT(qRed(glass), 200); // the dark veil
    EXPECT_GT(qRed(glass), 40);
}

TEST_F(EditorBgTest, OrientationPicksTheBackgroundAndTheTexture)
{
    SettingUtils::editorPortraitBg().setValue(solidPicture(qRgb(10, 200, 10), u"p.png"_s));
    SettingUtils::editorLandscapeBg().setValue(solidPicture(qRgb(10, 10, 200), u"l.png"_s));
    EditorBg *bg = showBg();
    expectNear(centre(bg), 10, 200, 10);
    ScreenUtils::screenSize().set(QSizeF(1200, 700));
    waitForPicture(bg);
    expectNear(centre(bg), 10, 10, 200);
    EXPECT_TRUE(bg->request().landscape);

    EXPECT_EQ(EditorBgEffects::overlayAsset(EditorBgEffect::waterDrop, true),
              u"assets/images/img_effects_glass_water_landscape.png"_s);
    EXPECT_EQ(EditorBgEffects::overlayAsset(EditorBgEffect::waterDrop, false),
              u"assets/images/img_effects_glass_water.png"_s);
}

TEST_F(EditorBgTest, AnUnreadablePictureShowsThePlaceholder)
{
    EditorThemeUtils::setEditorBg(QDir(TestUtils::homePath()).filePath(u"gone.jpg"_s));
    EditorBg *bg = showBg();
    EXPECT_TRUE(bg->isPlaceholder());
    expectNear(centre(bg), 0xE8, 0xE8, 0xE8, 0);
    // The paper texture draws nothing instead.
    SettingUtils::editorBgEffects().setValue(u"纸张纹理"_s);
    waitForPicture(bg);
    EXPECT_FALSE(bg->isPlaceholder());
}

// A picked background is outside input: one that claims a huge size is refused before it is
// decoded and shown like any picture that cannot be read.
TEST_F(EditorBgTest, APictureClaimingAHugeSizeShowsThePlaceholder)
{
    for (const HostilePictures::Case &c : HostilePictures::claimingHugeSizes()) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(TestUtils::homePath()).filePath(QString::fromLatin1(c.fileName));
        ASSERT_TRUE(HostilePictures::write(path, c.bytes));
        EXPECT_TRUE(EditorBgComposer::decode(path).isNull());
        EditorThemeUtils::setEditorBg(path);
        EditorBg *bg = showBg();
        EXPECT_TRUE(bg->isPlaceholder());
        expectNear(centre(bg), 0xE8, 0xE8, 0xE8, 0);
        delete bg->parentWidget();
    }
}

TEST_F(EditorBgTest, AResizeShowsTheLastPictureThenTheComposedOne)
{
    EditorThemeUtils::setEditorBg(solidPicture(qRgb(120, 130, 140)));
    EditorBg *bg = showBg();
    const QImage first = bg->picture();
    bg->parentWidget()->resize(320, 420);
    EXPECT_TRUE(bg->isComposing());
    EXPECT_EQ(bg->picture().cacheKey(), first.cacheKey()); // still the old one, stretched
    QSignalSpy ready(bg, &EditorBg::pictureReady);
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_EQ(bg->picture().size(), QSize(320, 420));
    // Back to a size composed before: straight from the cache.
    bg->parentWidget()->resize(300, 400);
    EXPECT_FALSE(bg->isComposing());
    EXPECT_EQ(bg->picture().size(), QSize(300, 400));
}

TEST(EditorBgComposeTest, MultiplyPainterInsetsTheBlurredPictureAndMultipliesTheTexture)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(qRgb(200, 200, 200));
    QImage texture(20, 20, QImage::Format_RGB32);
    texture.fill(qRgb(128, 255, 255));
    QImage out(40, 40, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        MultiplyPainter(picture, {}).paint(p, out.size());
    }
    EXPECT_EQ(qAlpha(out.pixel(1, 1)), 0); // nothing in the 4-pixel strip
    EXPECT_EQ(qRed(out.pixel(20, 20)), 200);
    {
        QPainter p(&out);
        MultiplyPainter({}, texture).paint(p, out.size());
    }
    EXPECT_NEAR(qRed(out.pixel(20, 20)), 100, 1); // 200 x 128 / 255
    EXPECT_EQ(qGreen(out.pixel(20, 20)), 200);
}

// A picture with detail on both axes, so that a stretch shifted by a pixel or a blend in the
// wrong order shows.
QImage pattern(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(
                x, y, qRgb((x * 37 + seed) % 256, (y * 53 + seed) % 256, ((x + y) * 19) % 256));
    }
    return image;
}

int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

TEST(EditorBgComposeTest, TheOnePassPaperLooksLikeThePaintedOne)
{
    struct Case
    {
        const char *what;
        QSize picture;
        QSize texture;
        QSize out;
        bool withPicture;
        bool withTexture;
    };
    const Case cases[] = {
        {"both enlarged", {40, 24}, {32, 20}, {300, 180}, true, true},
        {"both shrunk", {420, 260}, {400, 300}, {150, 110}, true, true},
        {"enlarged one way, shrunk the other", {60, 200}, {50, 50}, {180, 90}, true, true},
        {"texture only", {40, 24}, {32, 20}, {120, 90}, false, true},
        {"picture only", {40, 24}, {32, 20}, {120, 90}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const MultiplyPainter painter(c.withPicture ? pattern(c.picture, 11) : QImage(),
                                      c.withTexture ? pattern(c.texture, 97) : QImage());
        QImage painted(c.out, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        {
            QPainter p(&painted);
            painter.paint(p, c.out);
        }
        const QImage rendered = painter.render(c.out);
        ASSERT_EQ(rendered.size(), c.out);
        EXPECT_LE(largestDifference(painted, rendered), 4);
        // The strip above and left of the picture holds the texture alone, or nothing.
        EXPECT_EQ(qAlpha(rendered.pixel(1, 2)), c.withTexture ? 255 : 0);
    }
}

TEST(EditorBgComposeTest, StretchedRowsSampleAtPixelCentres)
{
    QImage ramp(2, 1, QImage::Format_RGB32);
    ramp.setPixel(0, 0, qRgb(0, 0, 0));
    ramp.setPixel(1, 0, qRgb(255, 255, 255));
    const QImage wide = QvBilinearRows::stretch(ramp, QSize(8, 3));
    ASSERT_EQ(wide.size(), QSize(8, 3));
    // Ends clamped to the source pixels, the ramp in between symmetric (no half-pixel shift).
    EXPECT_EQ(qRed(wide.pixel(0, 1)), 0);
    EXPECT_EQ(qRed(wide.pixel(7, 1)), 255);
    for (int x = 0; x < 8; ++x) {
        EXPECT_NEAR(qRed(wide.pixel(x, 1)) + qRed(wide.pixel(7 - x, 1)), 255, 1) << x;
        if (x > 0) {
            EXPECT_GE(qRed(wide.pixel(x, 1)), qRed(wide.pixel(x - 1, 1))) << x;
        }
    }
    EXPECT_NEAR(qRed(wide.pixel(3, 0)), 96, 1);

    // The same size copies; a smaller size averages (a fine checker turns grey).
    const QImage same = pattern(QSize(9, 7), 3);
    EXPECT_EQ(largestDifference(QvBilinearRows::stretch(same, same.size()),
                                same.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
              0);
    QImage checker(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    EXPECT_NEAR(qRed(QvBilinearRows::stretch(checker, QSize(2, 2)).pixel(0, 0)), 128, 8);
    EXPECT_TRUE(QvBilinearRows::stretch(QImage(), QSize(4, 4)).isNull());
}

TEST(EditorBgComposeTest, BlurSoftensAnEdgeAndKeepsAFlatPicture)
{
    QImage edge(40, 10, QImage::Format_RGB32);
    edge.fill(Qt::black);
    QPainter(&edge).fillRect(20, 0, 20, 10, Qt::white);
    const QImage blurred = QvGaussianBlur::blur(edge, 2.5);
    EXPECT_GT(qRed(blurred.pixel(19, 5)), 60);
    EXPECT_LT(qRed(blurred.pixel(20, 5)), 195);
    EXPECT_EQ(qRed(blurred.pixel(0, 5)), 0); // clamped edges do not bleed in
    EXPECT_EQ(qRed(blurred.pixel(39, 5)), 255);

    QImage flat(16, 16, QImage::Format_RGB32);
    flat.fill(qRgb(90, 90, 90));
    EXPECT_EQ(QvGaussianBlur::blur(flat, 1.5).pixel(0, 0), qRgb(90, 90, 90));
    EXPECT_EQ(QvGaussianBlur::blur(flat, 0).pixel(3, 3), qRgb(90, 90, 90));
}

TEST(EditorBgComposeTest, EveryNamedPictureIsPackaged)
{
    QStringList missing;
    QStringList paths;
    for (const auto *list :
         {&EditorThemeUtils::editorThemes(), &EditorThemeUtils::editorImageThemes()}) {
        for (const EditorTheme &t : *list) {
            if (!EditorThemeUtils::bgColor(t.background))
                paths << t.background << t.getThumb() << t.getBackgroundLandscape();
        }
    }
    paths << u"assets/papers/祥云_landscape.png"_s;
    for (int n = 1; n <= 18; ++n)
        paths << u"assets/papers/inner/%1.png"_s.arg(n, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < 7; ++i)
        paths << u"assets/icons/ic_effects_item_%1.png"_s.arg(i);
    for (const bool landscape : {false, true}) {
        for (const EditorBgEffect e : {EditorBgEffect::glassDark, EditorBgEffect::glassLight,
                                       EditorBgEffect::paperVein, EditorBgEffect::waterDrop})
            paths << EditorBgEffects::overlayAsset(e, landscape);
    }
    for (const QString &path : paths) {
        const QImage image = QvAssets::load(path);
        if (image.isNull() || image.width() < 8)
            missing << path;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u", "_s).toStdString();
}
} // namespace
