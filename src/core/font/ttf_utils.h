#pragma once

#include "core/font/qv_font.h"
#include "core/font/ttf_name_table.h"

#include <QByteArrayView>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// Font files on disk and the family names in their name tables.
class TtfUtils
{
public:
    TtfUtils() = delete;

    // Files under this size are never offered nor read.
    static constexpr qint64 minFontFileSize = 0x200000;

    // The font files (".ttf", ".otf", ".ttc", any case) of at least minFontFileSize bytes
    // directly inside folder (not its subfolders), in name order, with their family names.
    // A family comes from the key-value store's cache when the file's path, modification time
    // and size are unchanged; otherwise from the file's name table, or the trimmed base name
    // when that has none, and is then cached. A file that cannot be read or whose tables point
    // outside it is left out and nothing is cached for it. A missing folder gives an empty list.
    static QCoro::Task<QList<QvFont>> loadFontList(QString folder);

    // The family name in the file's name table (see TtfNameTable::parseFamilyName), read on
    // the worker pool. Nothing when the file has none; throws TtfFormatError for a damaged
    // file and std::runtime_error when the file cannot be read.
    static QCoro::Task<std::optional<QString>> parseFontName(QString path);

    static std::optional<QString> parseFontNameFromBytes(QByteArrayView data)
    {
        return TtfNameTable::parseFamilyName(data);
    }
    static std::optional<QString> utf16beToString(QByteArrayView bytes)
    {
        return TtfNameTable::utf16beToString(bytes);
    }
};
