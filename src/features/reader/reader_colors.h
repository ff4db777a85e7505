#pragma once

#include "core/enums/reader_style.h"

#include <QColor>
#include <QString>

// What fills a reader page behind its text.
struct ReaderBackground
{
    enum class Kind { colour, image, editor };
    Kind kind = Kind::colour;
    QColor colour;
    // The picture's asset path (kind image).
    QString image;
    // The editor background of the dark application theme (kind editor).
    bool editorDark = false;

    bool operator==(const ReaderBackground &) const = default;
};

// The reader's colours: its own dark mode wins over every style; the style `editor` follows
// the editor's look of the application's current brightness.
namespace ReaderColors {
inline constexpr QRgb kDarkBackground = 0xFF383838;
inline constexpr QRgb kDarkFont = 0xFFAAAAAA;

ReaderBackground background(bool readerDark, ReaderStyle style, bool appDark);
QColor fontColor(bool readerDark, ReaderStyle style, bool appDark, QColor editorFont,
                 QColor editorFontDark);
} // namespace ReaderColors
