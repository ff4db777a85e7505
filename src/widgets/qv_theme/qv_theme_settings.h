#pragma once

#include "widgets/qv_theme/qv_theme_utils.h"

#include <functional>

class QObject;

// The settings the palettes read and write: "appTheme" and the theme mode. Kept in one place so
// the palettes do not depend on how the settings are stored.
namespace QvThemeSettings {
QString appThemeName();
void setAppThemeName(const QString &name);
QvThemeMode themeMode();
void setThemeMode(QvThemeMode mode);
// Calls onChange (while context lives) when the stored mode changes.
void watchThemeMode(const QObject *context, std::function<void()> onChange);
// The application's text scale (1.0 = none); text controls multiply their sizes by it.
qreal textScale();
void watchTextScale(const QObject *context, std::function<void()> onChange);
// Tells the core whether the dark palette is shown.
void publishDarkPalette(bool dark);
} // namespace QvThemeSettings
