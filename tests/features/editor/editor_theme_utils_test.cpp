#include "core/extensions/theme_ext.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_editor_bar_color.h"
#include "core/setting/setting_editor_border_color.h"
#include "core/setting/setting_utils.h"
#include "core/utils/screen_utils.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "widgets/qv_toast_overlay.h"
#include "widgets/widgets_fixture.h"

#include <QDir>
#include <QImage>

using namespace Qt::StringLiterals;

namespace {
class EditorThemeUtilsTest : public WidgetsFixture
{
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        ThemeExt::darkMode().set(false);
        ScreenUtils::screenSize().set(QSizeF(600, 900));
    }
    void TearDown() override
    {
        EditorThemeUtils::setImagePicker(nullptr);
        WidgetsFixture::TearDown();
    }

    static const EditorTheme &theme(const QString &name)
    {
        for (const auto *list :
             {&EditorThemeUtils::editorThemes(), &EditorThemeUtils::editorImageThemes()}) {
            for (const EditorTheme &t : *list) {
                if (t.name == name)
                    return t;
            }
        }
        throw std::runtime_error("no theme");
    }
    static qint64 storedInt(const QString &key) { return KvStore::getInt(key, -1); }
    QString toast() const { return window->toastOverlay()->currentText(); }
};

TEST_F(EditorThemeUtilsTest, TheTablesHoldTheThemesInOrder)
{
    const QStringList names{u"默认"_s,   u"护眼"_s,   u"浅紫"_s,   u"樱粉"_s,    u"浅蓝"_s,
                            u"淡黄"_s,   u"古黄"_s,   u"黄石纹"_s, u"羊皮纸1"_s, u"羊皮纸2"_s,
                            u"条纹"_s,   u"星空蓝"_s, u"蓝黑"_s,   u"酷黑"_s,    u"磨砂黑"_s,
                            u"磨砂白"_s, u"孤舟"_s,   u"忆江南"_s, u"侠客"_s,    u"油纸伞"_s};
    QStringList got;
    for (const EditorTheme &t : EditorThemeUtils::editorThemes())
        got << t.name;
    EXPECT_EQ(got, names);
    ASSERT_EQ(EditorThemeUtils::editorImageThemes().size(), 15);
    EXPECT_EQ(&EditorThemeUtils::defTheme(), &EditorThemeUtils::editorThemes().at(0));
    EXPECT_EQ(&EditorThemeUtils::defDarkTheme(), &EditorThemeUtils::editorThemes().at(13));

    struct Row
    {
        QString name;
        bool isDark, hasLandscape, hasThumb;
        QString background;
        QRgb bar, border, font;
    };
    const Row rows[] = {
        {u"默认"_s, false, false, false, u"4294309625"_s, 0xFFFFFFFF, 0x05000000, 0xFF222222},
        {u"护眼"_s, false, false, false, u"4291946703"_s, 0x4DFFFFFF, 0x05000000, 0xFF222222},
        {u"浅蓝"_s, false, false, false, u"4291226091"_s, 0x4DFFFFFF, 0x05000000, 0xFF151A20},
        {u"淡黄"_s, false, false, false, u"4294702570"_s, 0x80FFFFFF, 0x05000000, 0xFF222222},
        {u"羊皮纸1"_s, false, true, true, u"assets/papers/羊皮纸.png"_s, 0x4DFFFFFF, 0x05000000,
         0xFF222222},
        {u"星空蓝"_s, true, true, true, u"assets/papers/星空蓝.png"_s, 0x1A0F1941, 0x05000000,
         0xFFBBBBBB},
        {u"蓝黑"_s, true, false, false, u"4280429879"_s, 0xCC2E3A49, 0x05000000, 0xFFBBBBBB},
        {u"酷黑"_s, true, false, false, u"4279900700"_s, 0x99333333, 0x05000000, 0xFFBBBBBB},
        {u"磨砂黑"_s, true, true, false, u"assets/papers/磨砂黑.png"_s, 0x00333333, 0, 0xFFBBBBBB},
        {u"忆江南"_s, false, true, true, u"assets/papers/忆江南.png"_s, 0x26FFFFFF, 0, 0xFF313125},
        {u"渐变1"_s, false, false, true, u"assets/papers/渐变1.png"_s, 0x4DFFFFFF, 0, 0xFF000000},
        {u"薄雾"_s, false, true, true, u"assets/papers/薄雾.png"_s, 0x66FFFFFF, 0, 0xFF000000},
        {u"猫咪"_s, false, true, true, u"assets/papers/猫咪.png"_s, 0x40FFFFFF, 0, 0xFF222222},
        {u"沙滩"_s, false, true, true, u"assets/papers/沙滩.png"_s, 0x33FFFFFF, 0, 0xFF473E0F},
        {u"竹叶"_s, false, true, true, u"assets/papers/竹叶.png"_s, 0x00FFFFFF, 0, 0xFF000000},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name.toStdString());
        const EditorTheme &t = theme(r.name);
        EXPECT_EQ(t.isDark, r.isDark);
        EXPECT_EQ(t.hasLandscape, r.hasLandscape);
        EXPECT_EQ(t.hasThumb, r.hasThumb);
        EXPECT_EQ(t.background, r.background);
        EXPECT_EQ(t.barColor, r.bar);
        EXPECT_EQ(t.borderColor, r.border);
        EXPECT_EQ(t.fontColor, r.font);
    }
    EXPECT_EQ(
        EditorThemeUtils::editorBgColorPresets(),
        (QList<QRgb>{0xFFF5F6F9, 0xFFDBF6FB, 0xFFDEF3EE, 0xFFD8EFDB, 0xFFEBEDFE, 0xFFFFF4E2}));
}

TEST_F(EditorThemeUtilsTest, ThumbAndLandscapeVariants)
{
    EXPECT_EQ(theme(u"护眼"_s).getThumb(), u"4291946703"_s);
    EXPECT_EQ(theme(u"磨砂黑"_s).getThumb(), u"assets/papers/磨砂黑.png"_s);
    EXPECT_EQ(theme(u"黄石纹"_s).getThumb(), u"assets/papers/黄石纹_thumb.png"_s);
    EXPECT_EQ(theme(u"渐变1"_s).getBackgroundLandscape(), u"assets/papers/渐变1.png"_s);
    EXPECT_EQ(theme(u"薄雾"_s).getBackgroundLandscape(), u"assets/papers/薄雾_landscape.png"_s);
}

TEST_F(EditorThemeUtilsTest, ADarkThemeWhileFollowingTheSystemWritesDarkKeysAndSaysSo)
{
    EditorThemeUtils::setTheme(theme(u"蓝黑"_s));
    EXPECT_EQ(KvStore::getString(u"editorPortraitBgDark"_s, {}), u"4280429879"_s);
    EXPECT_EQ(KvStore::getString(u"editorLandscapeBgDark"_s, {}), u"4280429879"_s);
    EXPECT_EQ(storedInt(u"editorFontColorDark"_s), 0xFFBBBBBB);
    EXPECT_EQ(storedInt(u"SettingEditorBarColorDark"_s), 0xCC2E3A49);
    EXPECT_EQ(storedInt(u"SettingEditorBorderColorDark"_s), 0x05000000);
    for (const QString &key :
         {u"editorPortraitBg"_s, u"editorLandscapeBg"_s, u"editorFontColor"_s,
          u"SettingEditorBarColor"_s, u"SettingEditorBorderColor"_s, u"editorBgEffects"_s})
        EXPECT_FALSE(KvStore::contains(key)) << key.toStdString();
    EXPECT_EQ(toast(), u"因配置变化，深色模式已停止跟随系统。"_s);
    EXPECT_EQ(KvStore::getString(u"themeMode"_s, {}), u"dark"_s);
}

TEST_F(EditorThemeUtilsTest, ThemeModeSwitchesWithoutToastWhenNotFollowing)
{
    SettingUtils::themeMode().setValue(ThemeMode::light);
    ThemeExt::darkMode().set(false);
    EditorThemeUtils::setTheme(theme(u"蓝黑"_s));
    EXPECT_EQ(toast(), QString());
    EXPECT_EQ(SettingUtils::themeMode().getValue(), ThemeMode::dark);

    // Already rendering dark: a dark theme leaves the mode and the light keys alone.
    ThemeExt::darkMode().set(true);
    EditorThemeUtils::setTheme(theme(u"酷黑"_s));
    EXPECT_EQ(SettingUtils::themeMode().getValue(), ThemeMode::dark);
    EXPECT_EQ(storedInt(u"SettingEditorBarColorDark"_s), 0x99333333);
    EXPECT_FALSE(KvStore::contains(u"editorPortraitBg"_s));
}

TEST_F(EditorThemeUtilsTest, ALightThemeWhileLightChangesOnlyTheLightValues)
{
    EditorThemeUtils::setTheme(theme(u"护眼"_s));
    EXPECT_EQ(KvStore::getString(u"editorPortraitBg"_s, {}), u"4291946703"_s);
    EXPECT_EQ(storedInt(u"editorFontColor"_s), 0xFF222222);
    EXPECT_EQ(storedInt(u"SettingEditorBarColor"_s), 0x4DFFFFFF);
    EXPECT_EQ(toast(), QString());
    EXPECT_FALSE(KvStore::contains(u"themeMode"_s));
    EXPECT_FALSE(KvStore::contains(u"editorPortraitBgDark"_s));
    EXPECT_EQ(EditorThemeUtils::getEditorFontColor(), 0xFF222222);
}

TEST_F(EditorThemeUtilsTest, BackgroundFollowsOrientationAndSetEditorBgReplacesBoth)
{
    // Defaults: white portrait, 0xFFF5F6F9 landscape.
    EXPECT_EQ(EditorThemeUtils::getEditorBg(false), u"4294967295"_s);
    ScreenUtils::screenSize().set(QSizeF(1200, 700));
    EXPECT_EQ(EditorThemeUtils::getEditorBg(false), u"4294309625"_s);
    EXPECT_EQ(EditorThemeUtils::getEditorBg(true), u"4279900700"_s);

    EditorThemeUtils::setTheme(theme(u"薄雾"_s));
    EXPECT_EQ(EditorThemeUtils::getEditorBg(), u"assets/papers/薄雾_landscape.png"_s);
    ScreenUtils::screenSize().set(QSizeF(700, 1200));
    EXPECT_EQ(EditorThemeUtils::getEditorBg(), u"assets/papers/薄雾.png"_s);

    EditorThemeUtils::setEditorBg(u"4291946703"_s);
    EXPECT_EQ(KvStore::getString(u"editorPortraitBg"_s, {}), u"4291946703"_s);
    EXPECT_EQ(KvStore::getString(u"editorLandscapeBg"_s, {}), u"4291946703"_s);
    EXPECT_FALSE(KvStore::contains(u"editorPortraitBgDark"_s));
}

TEST_F(EditorThemeUtilsTest, WatchersHearOrientationTurnsButNotEveryResize)
{
    QObject context;
    int calls = 0;
    EditorThemeUtils::watch(&context, [&] { ++calls; });
    ScreenUtils::screenSize().set(QSizeF(610, 900));
    EXPECT_EQ(calls, 0);
    ScreenUtils::screenSize().set(QSizeF(1000, 900));
    EXPECT_EQ(calls, 1);
    EditorThemeUtils::setEditorFontColor(0xFF102030);
    EXPECT_EQ(calls, 2);
}

TEST_F(EditorThemeUtilsTest, BackgroundValuesTellColoursFromPictures)
{
    EXPECT_EQ(EditorThemeUtils::bgColor(u"4294967295"_s), 0xFFFFFFFFu);
    EXPECT_EQ(EditorThemeUtils::bgColor(u"0"_s), 0u);
    for (const QString &picture : {u"assets/papers/条纹.png"_s, u"/home/a/1.jpg"_s, u""_s, u"-5"_s,
                                   u"42949672960"_s, u" 12"_s})
        EXPECT_FALSE(EditorThemeUtils::bgColor(picture).has_value()) << picture.toStdString();
    EXPECT_EQ(EditorThemeUtils::bgValue(0xFFF5F6F9), u"4294309625"_s);
}

TEST_F(EditorThemeUtilsTest, PickedPicturesAreKeptAndCancelChangesNothing)
{
    ScreenUtils::screenSize().set(QSizeF(800.7, 600.2));
    const QString source = QDir(TestUtils::homePath()).filePath(u"crop.jpg"_s);
    QImage(8, 6, QImage::Format_RGB32).save(source);
    QList<QSize> asked;
    QString answer;
    EditorThemeUtils::setImagePicker([&](int w, int h) -> QCoro::Task<QString> {
        asked << QSize(w, h);
        co_return QString(answer); // a copy: the next pick asks again
    });

    await(EditorThemeUtils::pickEditorImageBg());
    EXPECT_FALSE(KvStore::contains(u"editorPortraitBg"_s));
    answer = QDir(TestUtils::homePath()).filePath(u"missing.jpg"_s);
    await(EditorThemeUtils::pickEditorImageBg());
    EXPECT_FALSE(KvStore::contains(u"editorPortraitBg"_s));
    EXPECT_EQ(toast(), QString());

    answer = source;
    await(EditorThemeUtils::pickEditorImageBg());
    const QString first = EditorThemeUtils::getEditorBg();
    await(EditorThemeUtils::pickEditorImageBg());
    const QString second = EditorThemeUtils::getEditorBg();
    EXPECT_EQ(asked.first(), QSize(800, 600));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(EditorThemeUtils::editorBgFolder() + u'/'));
    EXPECT_TRUE(first.endsWith(u".jpg"_s));
    EXPECT_EQ(QFileInfo(first).completeBaseName().size(), 32);
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_EQ(KvStore::getString(u"editorLandscapeBg"_s, {}), second);
}
} // namespace
