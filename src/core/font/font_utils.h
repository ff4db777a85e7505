#pragma once

#include "core/utils/observable.h"

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Which fonts the application draws with and which fonts the writer can choose for the editor.
// Selectable entries are "" (the application default), a family name ("黑体"), or a family,
// ": " and the full path of a font file; the setting "editorFontFamily" holds one of them.
// UI thread only.
//
// On Linux the Windows family names the application uses are drawn with the Noto CJK
// families (linuxFamilyMap): the names stay as they are in the list and the setting, and the
// font database resolves them through substitutions installed by initDefaultFontFamily().
class FontSettingUtils
{
public:
    FontSettingUtils() = delete;

    // The family and fallbacks of the application's own text (read by the theme).
    static Observable<QString> &defaultFontFamily();
    static Observable<QStringList> &defaultFontFamilyFallback();
    // The family of the editor's text ("" = the default family) and its fallbacks.
    static Observable<QString> &editorFontFamily();
    static Observable<QStringList> &editorFontFamilyFallback();

    // Names in the Windows font registry -> names shown to the writer. Only these fonts are
    // ever taken from the system.
    static const QMap<QString, QString> &winFontMap();
    // Windows families -> the Linux families that draw them. Applies on Linux only.
    static const QMap<QString, QString> &linuxFamilyMap();

    // Sets the default family ("Arial") and its fallback, the packaged "Source Han Sans CN"
    // (on Linux the installed "Noto Sans CJK SC", the same design).
    static QCoro::Task<> initDefaultFontFamily();
    // Applies the setting "editorFontFamily": the text before the first ": " is the family; a
    // second part names a font file that is loaded under that family first. A bare path to a
    // ".ttf"/".otf" file (what pickFontFile stores) is loaded under itself. The family is set
    // also when loading failed.
    static QCoro::Task<> initEditorFontFamily();
    // Registers the font file at path under the name family and answers family; "" when path
    // is empty or reading or registering failed (written to the debug output).
    static QCoro::Task<QString> loadFontFromFile(QString path, QString family);

    // The selectable fonts: "" first, then loadWindowsFontList(), without repeats, sorted.
    static QCoro::Task<QStringList> loadFontList();
    // "微软雅黑", the system fonts of winFontMap and the writer's own font files (each as
    // family, ": " and path, unless the family is already listed as a plain name). A failure
    // ends the list where it stands.
    static QCoro::Task<QStringList> loadWindowsFontList();

    // Repeats removed (the first kept), then: "" first; entries whose first character is a
    // common Chinese character before the others, ordered by the toneless pinyin of that
    // character and then by the whole text; the others by UTF-16 code units. The list stays
    // unsorted when the pinyin transliterator is unavailable.
    static QStringList sortFontList(QStringList entries);
    // The shown names of the winFontMap fonts in the output of the registry query, in order.
    static QStringList registryFontNames(const QString &registryOutput);
    // The folders scanned for the writer's own font files.
    static QStringList userFontFolders();

    // The platform's file-open dialog, a hook the composition root installs: answers the chosen
    // file's path, or nothing when cancelled. allowAnyType offers every file instead of ".ttf" and
    // ".otf". Throws a std::exception whose message contains "Unsupported filter" when the
    // platform refuses the type filter.
    using FontFilePicker = std::function<QCoro::Task<std::optional<QString>>(bool allowAnyType)>;
    static void setFontFilePicker(FontFilePicker picker);

    // Lets the writer choose a font file, copies it into the folder "font" of the
    // application-support folder and applies it as the editor font.
    static QCoro::Task<> pickFontFile();
    // Back to the default font.
    static void resetDefaultFontFamily();
};
