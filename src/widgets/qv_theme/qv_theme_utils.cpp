#include "widgets/qv_theme/qv_theme_utils.h"

#include "core/font/font_utils.h"
#include "platform/system_theme.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"
#include "widgets/qv_theme/qv_theme_settings.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

namespace {

// Overrides are rare (the reader's dark view, forced-dark sheets) while getColors runs on every
// paint, so the common case is one look at an empty table.
QHash<const QWidget *, QvBaseTheme> &overrides()
{
    static QHash<const QWidget *, QvBaseTheme> table;
    return table;
}

struct Row
{
    const char16_t *name;
    QRgb colour;
};

constexpr Row kRows[] = {
    {u"默认", 0xFF1BB28B},   {u"太空灰", 0xFF6A7798}, {u"蔷薇粉", 0xFFFD7A99},
    {u"浪漫紫", 0xFF937CCC}, {u"格调红", 0xFFE55051}, {u"薄荷青", 0xFF3DB3BC},
    {u"宝石蓝", 0xFF3073C0}, {u"活力橙", 0xFFFB9B3D}, {u"炫酷黑", 0xFF393A3F},
    {u"琉璃紫", 0xFF7189C5}, {u"咖啡褐", 0xFFA68483}, {u"抹茶绿", 0xFF8CBB65},
    {u"洋葱粉", 0xFFC77EB5}, {u"翡翠绿", 0xFF61935F}, {u"珊瑚红", 0xFFF07358},
    {u"尼罗蓝", 0xFF235787}, {u"海鸥灰", 0xFF7E8A97}, {u"豆瓣绿", 0xFF8AA07B},
    {u"豆沙粉", 0xFFEF9B9B}, {u"田园绿", 0xFF71B8B2}, {u"羊驼棕", 0xFFCBAF87},
    {u"香叶红", 0xFFF37C74}, {u"香芋紫", 0xFF9281B6}, {u"冰川蓝", 0xFF5689D7},
    {u"火岩棕", 0xFF847A8A}, {u"古铜黑", 0xFF222831}, {u"橄榄绿", 0xFF457E77},
    {u"胭脂红", 0xFFE84A5F}, {u"云杉绿", 0xFF0A4958}, {u"釉底红", 0xFFCF3B4A},
    {u"孔雀蓝", 0xFF374174}, {u"鸦青灰", 0xFF383E56},
};

// Owns the watchers that keep appTheme() current.
QObject *watcherContext()
{
    static QObject context;
    return &context;
}

QvBaseTheme computeAppTheme()
{
    switch (QvThemeUtils::themeMode()) {
    case QvThemeMode::Dark:
        return QvDarkTheme();
    case QvThemeMode::Light:
        return QvThemeUtils::currentLightTheme().get();
    case QvThemeMode::System:
        break;
    }
    return QvThemeUtils::systemIsDark() ? QvBaseTheme(QvDarkTheme())
                                        : QvThemeUtils::currentLightTheme().get();
}

void repaintAll()
{
    const auto widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->isVisible())
            widget->update();
    }
}

// Every text of the application draws in the default family, then its fallbacks (Latin in the
// first, Chinese in the CJK fallback), as the theme's font family asks.
void applyDefaultFont()
{
    if (!qApp)
        return;
    QStringList families;
    const QString family = FontSettingUtils::defaultFontFamily().get();
    if (!family.isEmpty())
        families << family;
    families << FontSettingUtils::defaultFontFamilyFallback().get();
    if (families.isEmpty())
        return;
    QFont font = QApplication::font();
    font.setFamilies(families);
    QApplication::setFont(font);
}
} // namespace

const QList<QvBaseTheme> &QvThemeUtils::themes()
{
    static const QList<QvBaseTheme> all = [] {
        QList<QvBaseTheme> list;
        for (const Row &row : kRows)
            list.append(QvLightTheme(QString::fromUtf16(row.name), QColor::fromRgba(row.colour)));
        return list;
    }();
    return all;
}

QvBaseTheme QvThemeUtils::getTheme()
{
    const QString stored = QvThemeSettings::appThemeName();
    for (const QvBaseTheme &theme : themes()) {
        if (theme.name == stored)
            return theme;
    }
    return themes().first();
}

Observable<QvBaseTheme> &QvThemeUtils::currentLightTheme()
{
    static Observable<QvBaseTheme> current(getTheme());
    return current;
}

void QvThemeUtils::setLightTheme(const QString &name)
{
    QvThemeSettings::setAppThemeName(name);
    currentLightTheme().set(getTheme());
    if (isDarkMode())
        QvThemeSettings::setThemeMode(QvThemeMode::Light);
    refresh();
}

Observable<QvBaseTheme> &QvThemeUtils::appTheme()
{
    static Observable<QvBaseTheme> *theme = [] {
        auto *value = new Observable<QvBaseTheme>(computeAppTheme());
        QObject *context = watcherContext();
        SystemTheme::start();
        currentLightTheme().watch(context, [] { refresh(); });
        SystemTheme::isDark().watch(context, [] { refresh(); });
        QvThemeSettings::watchThemeMode(context, [] { refresh(); });
        QvThemeSettings::publishDarkPalette(value->get().isDark);
        FontSettingUtils::defaultFontFamily().watch(context, [] { applyDefaultFont(); });
        FontSettingUtils::defaultFontFamilyFallback().watch(context, [] { applyDefaultFont(); });
        applyDefaultFont();
        value->watch(context, [] {
            QvThemeSettings::publishDarkPalette(appTheme().get().isDark);
            if (qApp)
                QApplication::setPalette(appTheme().get().themeData());
            repaintAll();
            Q_EMIT changed()->changed();
        });
        return value;
    }();
    return *theme;
}

void QvThemeUtils::refresh()
{
    appTheme().set(computeAppTheme());
}

QvThemeMode QvThemeUtils::themeMode()
{
    return QvThemeSettings::themeMode();
}

bool QvThemeUtils::systemIsDark()
{
    SystemTheme::start();
    return SystemTheme::isDark().get();
}

bool QvThemeUtils::isDarkMode()
{
    if (Navigator *navigator = AppNavigation::navigator()) {
        if (Route *route = navigator->currentRoute())
            return getColors(route->host()).isDark;
    }
    return appTheme().get().isDark;
}

QvBaseTheme QvThemeUtils::getColors(const QWidget *widget)
{
    const auto &table = overrides();
    if (!table.isEmpty()) {
        for (const QWidget *w = widget; w; w = w->parentWidget()) {
            const auto it = table.constFind(w);
            if (it != table.cend())
                return *it;
        }
    }
    return appTheme().get();
}

void QvThemeUtils::setOverride(QWidget *widget, const std::optional<QvBaseTheme> &palette)
{
    if (!widget)
        return;
    auto &table = overrides();
    if (palette) {
        if (!table.contains(widget))
            QObject::connect(widget, &QObject::destroyed, watcherContext(),
                             [widget] { overrides().remove(widget); });
        table.insert(widget, *palette);
        widget->setPalette(palette->themeData());
    } else {
        table.remove(widget);
        widget->setPalette(QPalette());
    }
    widget->update();
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->update();
    Q_EMIT changed()->changed();
}

ObservableSignal *QvThemeUtils::changed()
{
    static ObservableSignal signal;
    return &signal;
}
