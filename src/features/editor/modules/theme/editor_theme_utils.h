#pragma once

#include "features/editor/modules/theme/editor_theme.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// The editor's look: the built-in themes and the getters and setters every editor view (tabs,
// bars, panels, the background, the reader's editor style, the share picture) reads and writes
// it through. "Dark" is the palette the application now renders in (ThemeExt); "landscape" is
// a window wider than tall (ScreenUtils), so the getters follow a resize at once.
class EditorThemeUtils
{
public:
    EditorThemeUtils() = delete;

    // "默认" and "酷黑": the same objects as rows 1 and 14 of editorThemes().
    static const EditorTheme &defTheme();
    static const EditorTheme &defDarkTheme();
    // The 20 colour and paper themes, and the 15 picture themes.
    static const QList<EditorTheme> &editorThemes();
    static const QList<EditorTheme> &editorImageThemes();
    // The six colours the solid-background pickers offer.
    static const QList<QRgb> &editorBgColorPresets();

    // Text colour of the current palette ("editorFontColorDark" in dark, else "editorFontColor").
    static QRgb getEditorFontColor();
    static void setEditorFontColor(QRgb argb);

    // The background value for a palette and the window's current orientation.
    static QString getEditorBg(bool isDark);
    static QString getEditorBg();
    // Writes the value to the portrait and the landscape key of the current palette only.
    static void setEditorBg(const QString &value);

    // Bar and border colours of the current palette.
    static QColor getEditorBarColor();
    static QColor getEditorBorderColor();

    // Writes the theme's values into its own palette's keys; switches the theme mode when the
    // theme's palette is not the one shown (with a long toast when the mode followed the
    // system). Never touches the other palette's keys or the background effect.
    static void setTheme(const EditorTheme &theme);

    // Lets the writer pick and crop a picture at the window's size, keeps a copy named by a new
    // record id in "editor_bg" of the application-support folder and makes it the background
    // of the current palette. Cancelling or a failed copy changes nothing and says nothing.
    static QCoro::Task<> pickEditorImageBg();
    // (width, height) -> the cropped picture's path, "" when cancelled. Defaults to
    // ImagePickUtils::pickImage; tests answer with a prepared picture.
    using ImagePicker = std::function<QCoro::Task<QString>(int width, int height)>;
    static void setImagePicker(ImagePicker picker);
    // The folder picked backgrounds are kept in.
    static QString editorBgFolder();

    // Background values: a text of decimal digits is an ARGB colour, anything else a picture.
    static std::optional<QRgb> bgColor(const QString &value);
    static QString bgValue(QRgb argb);

    // True while the window is wider than tall.
    static bool isLandscape();
    // Calls onChange (on the UI loop, tied to context's lifetime) whenever anything the getters
    // answer may have changed: a background, text, bar or border colour, the palette shown, or
    // the window's orientation.
    static void watch(const QObject *context, const std::function<void()> &onChange);
};
