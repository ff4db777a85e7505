#include "features/editor/modules/theme/editor_theme_utils.h"

#include "core/extensions/theme_ext.h"
#include "core/setting/setting_editor_bar_color.h"
#include "core/setting/setting_editor_border_color.h"
#include "core/setting/setting_utils.h"
#include "core/utils/file_utils.h"
#include "core/utils/id_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/screen_utils.h"
#include "core/utils/toast_utils.h"
#include "features/image/image_pick_utils.h"

#include <QDir>
#include <QObject>
#include <memory>

namespace {
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb clear = 0x00000000;
constexpr QRgb faint = 0x05000000;
constexpr QRgb ink = 0xFF222222;
constexpr QRgb black = 0xFF000000;
constexpr QRgb moonlight = 0xFFBBBBBB;

EditorTheme colourTheme(const char16_t *name, QRgb background, QRgb bar, QRgb font = ink,
                        bool isDark = false)
{
    return {QString::fromUtf16(name),    isDark, false, false,
            QString::number(background), bar,    faint, font};
}

EditorTheme paperTheme(const char16_t *name, const char16_t *file, bool hasThumb, QRgb bar,
                       QRgb border, QRgb font, bool isDark = false)
{
    return {QString::fromUtf16(name),
            isDark,
            true,
            hasThumb,
            QStringLiteral("assets/papers/") + QString::fromUtf16(file) + QStringLiteral(".png"),
            bar,
            border,
            font};
}

EditorTheme pictureTheme(const char16_t *name, bool hasLandscape, double barOpacity, QRgb font)
{
    const QString n = QString::fromUtf16(name);
    return {n,
            false,
            hasLandscape,
            true,
            QStringLiteral("assets/papers/") + n + QStringLiteral(".png"),
            colorWithOpacity(white, barOpacity),
            clear,
            font};
}

QList<EditorTheme> buildEditorThemes()
{
    return {
        colourTheme(u"默认", 0xFFF5F6F9, white),
        colourTheme(u"护眼", 0xFFD1E8CF, colorWithOpacity(white, 0.3)),
        colourTheme(u"浅紫", 0xFFC5D0F4, colorWithOpacity(white, 0.2)),
        colourTheme(u"樱粉", 0xFFEAC9D0, colorWithOpacity(white, 0.2)),
        colourTheme(u"浅蓝", 0xFFC6E9EB, colorWithOpacity(white, 0.3), 0xFF151A20),
        colourTheme(u"淡黄", 0xFFFBF5EA, colorWithOpacity(white, 0.5)),
        colourTheme(u"古黄", 0xFFE8D8C3, colorWithOpacity(white, 0.2)),
        paperTheme(u"黄石纹", u"黄石纹", true, colorWithOpacity(white, 0.3), faint, ink),
        paperTheme(u"羊皮纸1", u"羊皮纸", true, colorWithOpacity(white, 0.3), faint, ink),
        paperTheme(u"羊皮纸2", u"羊皮纸2", true, colorWithOpacity(white, 0.3), faint, ink),
        paperTheme(u"条纹", u"条纹", true, colorWithOpacity(white, 0.5), faint, ink),
        paperTheme(u"星空蓝", u"星空蓝", true, colorWithOpacity(0xFF0F1941, 0.1), faint, moonlight,
                   true),
        colourTheme(u"蓝黑", 0xFF222D37, colorWithOpacity(0xFF2E3A49, 0.8), moonlight, true),
        colourTheme(u"酷黑", 0xFF1A1A1C, colorWithOpacity(0xFF333333, 0.6), moonlight, true),
        paperTheme(u"磨砂黑", u"磨砂黑", false, colorWithOpacity(0xFF333333, 0), clear, moonlight,
                   true),
        paperTheme(u"磨砂白", u"磨砂白", false, colorWithOpacity(white, 0), clear, ink),
        paperTheme(u"孤舟", u"孤舟", true, colorWithOpacity(white, 0), clear, ink),
        paperTheme(u"忆江南", u"忆江南", true, colorWithOpacity(white, 0.15), clear, 0xFF313125),
        paperTheme(u"侠客", u"侠客", true, colorWithOpacity(white, 0.15), clear, ink),
        paperTheme(u"油纸伞", u"油纸伞", true, colorWithOpacity(white, 0.2), clear, ink),
    };
}

QList<EditorTheme> buildEditorImageThemes()
{
    return {
        pictureTheme(u"渐变1", false, 0.3, black), pictureTheme(u"渐变2", false, 0.2, black),
        pictureTheme(u"薄雾", true, 0.4, black),   pictureTheme(u"落花", true, 0.2, black),
        pictureTheme(u"落雪", true, 0.4, black),   pictureTheme(u"晴空", true, 0.15, ink),
        pictureTheme(u"丛林", true, 0.3, ink),     pictureTheme(u"植物", true, 0.2, ink),
        pictureTheme(u"猫咪", true, 0.25, ink),    pictureTheme(u"怪兽", true, 0.25, ink),
        pictureTheme(u"远山", true, 0.3, ink),     pictureTheme(u"沙滩", true, 0.2, 0xFF473E0F),
        pictureTheme(u"云朵", true, 0.15, black),  pictureTheme(u"竹叶", true, 0, black),
        pictureTheme(u"地图", true, 0.25, black),
    };
}

EditorThemeUtils::ImagePicker &imagePicker()
{
    static EditorThemeUtils::ImagePicker picker = [](int width, int height) {
        return ImagePickUtils::pickImage(width, height);
    };
    return picker;
}

StringSetting &portraitKey(bool isDark)
{
    return isDark ? SettingUtils::editorPortraitBgDark() : SettingUtils::editorPortraitBg();
}

StringSetting &landscapeKey(bool isDark)
{
    return isDark ? SettingUtils::editorLandscapeBgDark() : SettingUtils::editorLandscapeBg();
}

IntSetting &fontColorKey(bool isDark)
{
    return isDark ? SettingUtils::editorFontColorDark() : SettingUtils::editorFontColor();
}
} // namespace

const QList<EditorTheme> &EditorThemeUtils::editorThemes()
{
    static const QList<EditorTheme> themes = buildEditorThemes();
    return themes;
}

const QList<EditorTheme> &EditorThemeUtils::editorImageThemes()
{
    static const QList<EditorTheme> themes = buildEditorImageThemes();
    return themes;
}

const EditorTheme &EditorThemeUtils::defTheme()
{
    return editorThemes().at(0);
}

const EditorTheme &EditorThemeUtils::defDarkTheme()
{
    return editorThemes().at(13);
}

const QList<QRgb> &EditorThemeUtils::editorBgColorPresets()
{
    static const QList<QRgb> presets{0xFFF5F6F9, 0xFFDBF6FB, 0xFFDEF3EE,
                                     0xFFD8EFDB, 0xFFEBEDFE, 0xFFFFF4E2};
    return presets;
}

QRgb EditorThemeUtils::getEditorFontColor()
{
    return static_cast<QRgb>(fontColorKey(ThemeExt::isDarkMode()).getValue());
}

void EditorThemeUtils::setEditorFontColor(QRgb argb)
{
    fontColorKey(ThemeExt::isDarkMode()).setValue(argb);
}

bool EditorThemeUtils::isLandscape()
{
    const QSizeF size = ScreenUtils::getScreenSize();
    return size.width() > size.height();
}

QString EditorThemeUtils::getEditorBg(bool isDark)
{
    return (isLandscape() ? landscapeKey(isDark) : portraitKey(isDark)).getValue();
}

QString EditorThemeUtils::getEditorBg()
{
    return getEditorBg(ThemeExt::isDarkMode());
}

void EditorThemeUtils::setEditorBg(const QString &value)
{
    const bool isDark = ThemeExt::isDarkMode();
    portraitKey(isDark).setValue(value);
    landscapeKey(isDark).setValue(value);
}

QColor EditorThemeUtils::getEditorBarColor()
{
    return SettingEditorBarColor::getValue();
}

QColor EditorThemeUtils::getEditorBorderColor()
{
    return SettingEditorBorderColor::getValue();
}

void EditorThemeUtils::setTheme(const EditorTheme &theme)
{
    portraitKey(theme.isDark).setValue(theme.background);
    landscapeKey(theme.isDark).setValue(theme.getBackgroundLandscape());
    fontColorKey(theme.isDark).setValue(theme.fontColor);
    SettingEditorBarColor::setValue(QColor::fromRgba(theme.barColor), theme.isDark);
    SettingEditorBorderColor::setValue(QColor::fromRgba(theme.borderColor), theme.isDark);
    if (theme.isDark == ThemeExt::isDarkMode())
        return;
    ThemeModeSetting &mode = SettingUtils::themeMode();
    if (mode.getValue() == ThemeMode::system)
        ToastUtils::showLong(QStringLiteral("因配置变化，深色模式已停止跟随系统。"));
    mode.setValue(theme.isDark ? ThemeMode::dark : ThemeMode::light);
}

QString EditorThemeUtils::editorBgFolder()
{
    return QDir(PathUtils::applicationSupportPath()).filePath(QStringLiteral("editor_bg"));
}

void EditorThemeUtils::setImagePicker(ImagePicker picker)
{
    imagePicker() = std::move(picker);
}

QCoro::Task<> EditorThemeUtils::pickEditorImageBg()
{
    const QSizeF size = ScreenUtils::getScreenSize();
    const QString cropped =
        co_await imagePicker()(static_cast<int>(size.width()), static_cast<int>(size.height()));
    if (cropped.isEmpty())
        co_return;
    const QString target =
        QDir(editorBgFolder()).filePath(IdUtils::createUUID() + QStringLiteral(".jpg"));
    const QString copied = co_await FileUtils::copy(cropped, target);
    if (!copied.isEmpty())
        setEditorBg(copied);
}

std::optional<QRgb> EditorThemeUtils::bgColor(const QString &value)
{
    if (value.isEmpty() || value.size() > 10)
        return std::nullopt;
    for (const QChar c : value) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const qulonglong number = value.toULongLong();
    if (number > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<QRgb>(number);
}

QString EditorThemeUtils::bgValue(QRgb argb)
{
    return QString::number(argb);
}

void EditorThemeUtils::watch(const QObject *context, const std::function<void()> &onChange)
{
    for (bool isDark : {false, true}) {
        portraitKey(isDark).observable().watch(context, onChange);
        landscapeKey(isDark).observable().watch(context, onChange);
        fontColorKey(isDark).observable().watch(context, onChange);
    }
    SettingEditorBarColor::setting().observable().watch(context, onChange);
    SettingEditorBarColor::darkSetting().observable().watch(context, onChange);
    SettingEditorBorderColor::setting().observable().watch(context, onChange);
    SettingEditorBorderColor::darkSetting().observable().watch(context, onChange);
    ThemeExt::darkMode().watch(context, onChange);
    // Every resize changes the size; only a turn between portrait and landscape matters here.
    auto wasLandscape = std::make_shared<bool>(isLandscape());
    ScreenUtils::screenSize().watch(context, [wasLandscape, onChange] {
        if (*wasLandscape == isLandscape())
            return;
        *wasLandscape = isLandscape();
        onChange();
    });
}
