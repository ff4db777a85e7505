#pragma once

#include <QString>

// Where a cover value may be read from. A book's cover value can come from another device, so
// only the application's own cover folder, addresses, packaged pictures and (for the book dialog
// only) the cropped files of the temporary "image" folder are read; anything else shows the
// default cover.
struct CoverSource
{
    enum class Kind { Default, File, Remote, Asset };
    Kind kind = Kind::Default;
    QString value;

    static constexpr const char *defaultCover = "assets/images/img_book_cover_default.png";

    static CoverSource resolve(const QString &cover, bool allowCropped = false);
    // The temporary folder the image cropper writes into.
    static QString croppedImageDir();

    bool operator==(const CoverSource &) const = default;
};
