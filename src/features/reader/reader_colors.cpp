#include "features/reader/reader_colors.h"

ReaderBackground ReaderColors::background(bool readerDark, ReaderStyle style, bool appDark)
{
    if (readerDark)
        return {ReaderBackground::Kind::colour, QColor::fromRgba(kDarkBackground), {}, false};
    if (style == ReaderStyle::editor)
        return {ReaderBackground::Kind::editor, {}, {}, appDark};
    const QString value = ReaderStyleUtils::background(style);
    bool number = false;
    const quint32 argb = value.toUInt(&number);
    if (number)
        return {ReaderBackground::Kind::colour, QColor::fromRgba(argb), {}, false};
    return {ReaderBackground::Kind::image, {}, value, false};
}

QColor ReaderColors::fontColor(bool readerDark, ReaderStyle style, bool appDark, QColor editorFont,
                               QColor editorFontDark)
{
    if (readerDark)
        return QColor::fromRgba(kDarkFont);
    if (const std::optional<quint32> own = ReaderStyleUtils::textColor(style))
        return QColor::fromRgba(*own);
    return appDark ? editorFontDark : editorFont;
}
