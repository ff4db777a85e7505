#include "widgets/qv_theme/qv_theme_settings.h"

#include "core/extensions/theme_ext.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"

#include <QPointer>
#include <vector>

// The settings exist once the key-value store is open. Before that (the first frames of
// start-up, a test without a store) the defaults apply and watchers wait to be attached.
namespace {

struct Watcher
{
    QPointer<QObject> context;
    std::function<void()> onChange;
};

struct Pending
{
    std::vector<Watcher> mode;
    std::vector<Watcher> scale;
    bool attached = false;
};

Pending &pending()
{
    static Pending value;
    return value;
}

bool open()
{
    if (!KvStore::isOpen())
        return false;
    Pending &p = pending();
    if (!p.attached) {
        p.attached = true;
        for (const Watcher &w : p.mode) {
            if (w.context)
                SettingUtils::themeMode().observable().watch(w.context, w.onChange);
        }
        for (const Watcher &w : p.scale) {
            if (w.context)
                Settings::textScaler().observable().watch(w.context, w.onChange);
        }
        p.mode.clear();
        p.scale.clear();
    }
    return true;
}

QvThemeMode fromSetting(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return QvThemeMode::Light;
    case ThemeMode::dark:
        return QvThemeMode::Dark;
    case ThemeMode::system:
        break;
    }
    return QvThemeMode::System;
}

ThemeMode toSetting(QvThemeMode mode)
{
    switch (mode) {
    case QvThemeMode::Light:
        return ThemeMode::light;
    case QvThemeMode::Dark:
        return ThemeMode::dark;
    case QvThemeMode::System:
        break;
    }
    return ThemeMode::system;
}

} // namespace

QString QvThemeSettings::appThemeName()
{
    if (!open())
        return SettingKeys::appTheme.defaultValue;
    return KvStore::getString(SettingKeys::appTheme.key, SettingKeys::appTheme.defaultValue);
}

void QvThemeSettings::setAppThemeName(const QString &name)
{
    if (open())
        KvStore::putString(SettingKeys::appTheme.key, name);
}

QvThemeMode QvThemeSettings::themeMode()
{
    if (!open())
        return QvThemeMode::System;
    return fromSetting(SettingUtils::themeMode().getValue());
}

void QvThemeSettings::setThemeMode(QvThemeMode mode)
{
    if (open())
        SettingUtils::themeMode().setValue(toSetting(mode));
}

void QvThemeSettings::watchThemeMode(const QObject *context, std::function<void()> onChange)
{
    if (open()) {
        SettingUtils::themeMode().observable().watch(context, std::move(onChange));
        return;
    }
    pending().mode.push_back({const_cast<QObject *>(context), std::move(onChange)});
}

qreal QvThemeSettings::textScale()
{
    if (!open())
        return 1.0;
    return Settings::textScaler().calcAppTextScaler(1.0);
}

void QvThemeSettings::watchTextScale(const QObject *context, std::function<void()> onChange)
{
    if (open()) {
        Settings::textScaler().observable().watch(context, std::move(onChange));
        return;
    }
    pending().scale.push_back({const_cast<QObject *>(context), std::move(onChange)});
}

void QvThemeSettings::publishDarkPalette(bool dark)
{
    ThemeExt::darkMode().set(dark);
}
