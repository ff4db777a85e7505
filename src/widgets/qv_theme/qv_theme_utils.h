#pragma once

#include "core/utils/observable.h"
#include "widgets/qv_theme/qv_base_theme.h"

#include <QList>
#include <optional>

class QWidget;

// The theme mode the writer chose: follow the desktop, or force light or dark.
enum class QvThemeMode { System, Light, Dark };

// Palettes of the application: the named light palettes, the chosen one, and the palette in
// force at any widget. UI thread only.
class QvThemeUtils
{
public:
    // The 32 named light palettes in display order; row 0 is the default.
    static const QList<QvBaseTheme> &themes();

    // The chosen light palette; created on first use from the stored "appTheme".
    static Observable<QvBaseTheme> &currentLightTheme();

    // The first row whose name equals the stored "appTheme" exactly, else row 0.
    static QvBaseTheme getTheme();

    // The writer picked a colour theme: stores it, makes it current, and when the application
    // shows the dark palette switches the mode to light so the colours are seen at once.
    static void setLightTheme(const QString &name);

    // The palette the application shows where nothing overrides it: dark for mode "dark" or
    // "system" under a dark desktop, else the chosen light palette. Set whenever one of its
    // inputs changes; every visible Qv control repaints then.
    static Observable<QvBaseTheme> &appTheme();

    // True when the palette in force at the navigator's current route is dark.
    static bool isDarkMode();

    // The nearest override up the parent chain of widget, else appTheme(). Accepts nullptr.
    static QvBaseTheme getColors(const QWidget *widget);

    // Gives a subtree its own palette (the reader's dark view, forced-dark sheets); nullopt
    // removes the override. The subtree repaints.
    static void setOverride(QWidget *widget, const std::optional<QvBaseTheme> &palette);

    // The theme mode in force (from the setting), and whether the desktop is dark.
    static QvThemeMode themeMode();
    static bool systemIsDark();

    // Recomputes appTheme() from its inputs; called by the watchers, public for the root.
    static void refresh();

    // Emitted whenever appTheme() or an override changes, for controls that cache colours.
    static ObservableSignal *changed();
};
