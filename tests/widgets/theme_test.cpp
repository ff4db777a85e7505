#include "core/extensions/theme_ext.h"
#include "core/font/font_utils.h"
#include "core/setting/setting_utils.h"
#include "platform/system_theme.h"
#include "widgets/qv_qt_translations.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets_fixture.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QSignalSpy>
#include <QTextLayout>

namespace {

class ThemeTest : public WidgetsFixture
{
};

} // namespace

TEST(ThemePalettes, EveryFieldOfTheLightAndDarkPalettes)
{
    const QvLightTheme light(QStringLiteral("蔷薇粉"), QColor::fromRgba(0xFFFD7A99));
    const QvDarkTheme dark;
    struct Row
    {
        const char *field;
        QColor QvBaseTheme::*member;
        QRgb light;
        QRgb dark;
    };
    const Row rows[] = {
        {"theme", &QvBaseTheme::theme, 0xFFFD7A99, 0xFF129B78},
        {"titleBarBg", &QvBaseTheme::titleBarBg, 0xFFFD7A99, 0xFF212229},
        {"titleBarText", &QvBaseTheme::titleBarText, 0xFFFFFFFF, 0xFFCCCCCC},
        {"text00", &QvBaseTheme::text00, 0xFF000000, 0xFFBBBBBB},
        {"text33", &QvBaseTheme::text33, 0xFF333333, 0xFFB0B0B0},
        {"text66", &QvBaseTheme::text66, 0xFF666666, 0xFFAAAAAA},
        {"grey80", &QvBaseTheme::grey80, 0xFF808080, 0xFF808080},
        {"text99", &QvBaseTheme::text99, 0xFF999999, 0xFF888888},
        {"textAA", &QvBaseTheme::textAA, 0xFFAAAAAA, 0xFF999999},
        {"textC7", &QvBaseTheme::textC7, 0xFFC7C7C7, 0xFF777777},
        {"danger", &QvBaseTheme::danger, 0xFFF55B5C, 0xFFDB3B3B},
        {"textFF", &QvBaseTheme::textFF, 0xFFFFFFFF, 0xFFEEEEEE},
        {"hintC8", &QvBaseTheme::hintC8, 0xFFC8C8C8, 0xFF777777},
        {"linkBlue", &QvBaseTheme::linkBlue, 0xFF009BEE, 0xFF009BEE},
        {"blockF4", &QvBaseTheme::blockF4, 0xFFF4F6F9, 0xFF1E1F21},
        {"buttonEE", &QvBaseTheme::buttonEE, 0xFFEEEEEE, 0xFF444444},
        {"pageF7", &QvBaseTheme::pageF7, 0xFFF5F6F9, 0xFF15161A},
        {"cardFF", &QvBaseTheme::cardFF, 0xFFFFFFFF, 0xFF212229},
        {"barBgBB", &QvBaseTheme::barBgBB, 0xBBFFFFFF, 0x80333333},
        {"barIcon66", &QvBaseTheme::barIcon66, 0xFF666666, 0xFFDDDDDD},
        {"barBorder22", &QvBaseTheme::barBorder22, 0x22AAAAAA, 0x22666666},
        {"dividerF4", &QvBaseTheme::dividerF4, 0xFFF4F4F4, 0xFF3B3B3B},
        {"borderE0", &QvBaseTheme::borderE0, 0xFFE0E0E0, 0xFF666666},
        {"lineE8", &QvBaseTheme::lineE8, 0xFFE8E8E8, 0xFF555555},
        {"borderCC", &QvBaseTheme::borderCC, 0xFFCCCCCC, 0xFF999999},
        {"hoverF4", &QvBaseTheme::hoverF4, 0xFFF4F4F4, 0xFF555555},
        {"pressedEE", &QvBaseTheme::pressedEE, 0xFFEEEEEE, 0xFF555555},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ((light.*row.member).rgba(), row.light);
        EXPECT_EQ((dark.*row.member).rgba(), row.dark);
    }
    EXPECT_EQ(dark.name, QStringLiteral("深色模式"));
    EXPECT_FALSE(light.isDark);
    EXPECT_TRUE(dark.isDark);
    EXPECT_DOUBLE_EQ(light.opacity, 1.0);
    EXPECT_DOUBLE_EQ(dark.opacity, 0.9);
    EXPECT_EQ(light.shadow.rgb(), QColor::fromRgba(0xFF091844).rgb());
    EXPECT_NEAR(light.shadow.alphaF(), 0.05, 0.005);
    EXPECT_EQ(dark.shadow.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(dark.shadow.alphaF(), 0.06, 0.005);
}

TEST(ThemePalettes, NamedThemesAndInterpolation)
{
    const QList<QvBaseTheme> &themes = QvThemeUtils::themes();
    ASSERT_EQ(themes.size(), 32);
    EXPECT_EQ(themes.first().name, QStringLiteral("默认"));
    EXPECT_EQ(themes.first().theme.rgba(), 0xFF1BB28Bu);
    EXPECT_EQ(themes.at(15).name, QStringLiteral("尼罗蓝"));
    EXPECT_EQ(themes.last().name, QStringLiteral("鸦青灰"));
    EXPECT_EQ(themes.last().theme.rgba(), 0xFF383E56u);

    const QvBaseTheme a = themes.at(0);
    const QvBaseTheme dark = QvDarkTheme();
    const QvBaseTheme half = a.lerp(dark, 0.5);
    EXPECT_EQ(half.name, a.name);
    EXPECT_FALSE(half.isDark);
    EXPECT_NEAR(half.cardFF.redF(), (1.0 + dark.cardFF.redF()) / 2, 0.01);
    EXPECT_NEAR(half.pageF7.blueF(), (a.pageF7.blueF() + dark.pageF7.blueF()) / 2, 0.01);
    // Outside the seven colours a light palette keeps its light values until the end.
    EXPECT_EQ(half.danger, a.danger);
    EXPECT_EQ(half.lineE8, a.lineE8);
    EXPECT_EQ(a.lerp(dark, 0).theme, a.theme);
    EXPECT_EQ(a.lerp(themes.at(1), 1).theme.rgba(), themes.at(1).theme.rgba());
}

TEST_F(ThemeTest, StoredThemeNameIsMatchedExactly)
{
    struct Case
    {
        QString stored;
        QString expected;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("默认")},
        {QStringLiteral("宝石蓝"), QStringLiteral("宝石蓝")},
        {QStringLiteral("不存在的主题"), QStringLiteral("默认")},
        {QStringLiteral(" 宝石蓝"), QStringLiteral("默认")},
        {QStringLiteral("鸦青灰"), QStringLiteral("鸦青灰")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        KvStore::putString(QStringLiteral("appTheme"), c.stored);
        EXPECT_EQ(QvThemeUtils::getTheme().name, c.expected);
        // An unknown name is not rewritten until the writer picks a theme.
        EXPECT_EQ(KvStore::getString(QStringLiteral("appTheme"), {}), c.stored);
    }
}

TEST_F(ThemeTest, PickingAThemeSwitchesDarkModeToLightAndKeepsSystemWhenLight)
{
    struct Case
    {
        ThemeMode mode;
        bool systemDark;
        ThemeMode after;
    };
    const Case cases[] = {
        {ThemeMode::dark, false, ThemeMode::light},
        {ThemeMode::system, true, ThemeMode::light},
        {ThemeMode::system, false, ThemeMode::system},
        {ThemeMode::light, false, ThemeMode::light},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        SystemTheme::isDark().set(c.systemDark);
        SettingUtils::themeMode().setValue(c.mode);
        const bool dark =
            c.mode == ThemeMode::dark || (c.mode == ThemeMode::system && c.systemDark);
        EXPECT_EQ(QvThemeUtils::isDarkMode(), dark);
        EXPECT_EQ(ThemeExt::isDarkMode(), dark);
        QvThemeUtils::setLightTheme(QStringLiteral("活力橙"));
        EXPECT_EQ(SettingUtils::themeMode().getValue(), c.after);
        EXPECT_EQ(KvStore::getString(QStringLiteral("appTheme"), {}), QStringLiteral("活力橙"));
        EXPECT_EQ(QvThemeUtils::appTheme().get().name, QStringLiteral("活力橙"));
        EXPECT_FALSE(QvThemeUtils::isDarkMode());
    }
    QvThemeUtils::setLightTheme(QStringLiteral("nope"));
    EXPECT_EQ(QvThemeUtils::currentLightTheme().get().name, QStringLiteral("默认"));
}

TEST_F(ThemeTest, ColorsComeFromTheNearestOverrideUpTheParentChain)
{
    auto *outer = new QWidget(home);
    auto *middle = new QWidget(outer);
    auto *inner = new QWidget(middle);
    const QvBaseTheme pink = QvThemeUtils::themes().at(2);
    const QvBaseTheme dark = QvDarkTheme();
    struct Case
    {
        const char *what;
        std::optional<QvBaseTheme> outer;
        std::optional<QvBaseTheme> middle;
        QString expected;
    };
    const QString app = QvThemeUtils::appTheme().get().name;
    const Case cases[] = {
        {"none", std::nullopt, std::nullopt, app},
        {"outer only", pink, std::nullopt, pink.name},
        {"middle wins over outer", pink, dark, dark.name},
        {"middle only", std::nullopt, dark, dark.name},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QvThemeUtils::setOverride(outer, c.outer);
        QvThemeUtils::setOverride(middle, c.middle);
        EXPECT_EQ(QvThemeUtils::getColors(inner).name, c.expected);
    }
    EXPECT_EQ(QvThemeUtils::getColors(nullptr).name, app);
}

TEST_F(ThemeTest, SwitchingTheModeRepaintsVisibleControlsWithoutRebuildingThem)
{
    SettingUtils::themeMode().setValue(ThemeMode::light);
    auto *text = new QvText(QStringLiteral("正文"), home);
    text->show();
    EXPECT_EQ(text->currentTextColor(), QColor::fromRgba(0xFF000000));
    QSignalSpy changed(QvThemeUtils::changed(), &ObservableSignal::changed);
    SettingUtils::themeMode().setValue(ThemeMode::dark);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(QvThemeUtils::isDarkMode());
    EXPECT_EQ(text->currentTextColor(), QColor::fromRgba(0xFFBBBBBB));
    const QImage shot = window->grab().toImage();
    EXPECT_EQ(shot.pixelColor(700, 500), QColor::fromRgba(0xFF15161A));
}

TEST(SystemThemeScheme, PortalValues)
{
    EXPECT_TRUE(SystemTheme::isDarkScheme(1));
    EXPECT_FALSE(SystemTheme::isDarkScheme(2));
    EXPECT_FALSE(SystemTheme::isDarkScheme(0));
}

// The default family and its fallback reach every text of the application: Latin text in the
// first family ("Arial", drawn by the font the system substitutes for it), Chinese text in the
// CJK fallback ("Noto Sans CJK SC" on Linux, the design of the packaged Source Han Sans CN).
TEST_F(ThemeTest, DefaultFontFamilyAppliesApplicationWide)
{
    QvThemeUtils::appTheme();
    await(FontSettingUtils::initDefaultFontFamily());
    const QStringList expected{QStringLiteral("Arial"), QStringLiteral("Noto Sans CJK SC")};
    EXPECT_EQ(QApplication::font().families(), expected);
    TestUtils::drainEvents();
    QvText text(QStringLiteral("首页 Home"), home);
    EXPECT_EQ(text.font().families(), expected);

    // The fallback draws the Chinese text: its glyphs come from the CJK family.
    QTextLayout layout(QStringLiteral("首页"), text.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    // One collection file holds every Noto CJK face; which name it reports varies.
    EXPECT_TRUE(runs.first().rawFont().familyName().startsWith(QStringLiteral("Noto Sans CJK")))
        << runs.first().rawFont().familyName().toStdString();

    // A later change of the default family follows at once.
    FontSettingUtils::defaultFontFamily().set(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QApplication::font().families().first(), QStringLiteral("DejaVu Sans"));
}

// Qt's own texts follow the Chinese interface: standard buttons and the text context menu.
TEST_F(ThemeTest, QtsOwnTextsAreChinese)
{
    ASSERT_TRUE(QvQtTranslations::install());
    EXPECT_TRUE(QvQtTranslations::install()); // once is enough
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
              QStringLiteral("复制(&C)"));
}
