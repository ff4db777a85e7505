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
    // A local file that is yet to be checked against the folders it may be read from. The
    // check reads the disk (every folder of the path), so the shelf leaves it to the decode,
    // off the UI thread; what fails it is drawn as the default cover, as resolve() would say.
    bool unchecked = false;
    bool allowCropped = false;

    static constexpr const char *defaultCover = "assets/images/img_book_cover_default.png";

    // The checked answer: reads the disk for a local file.
    static CoverSource resolve(const QString &cover, bool allowCropped = false);
    // The same without touching the disk: a local path comes back unchecked.
    static CoverSource classify(const QString &cover, bool allowCropped = false);
    // An unchecked source checked (reads the disk; safe on any thread), others as they are.
    CoverSource checked() const;
    // The temporary folder the image cropper writes into.
    static QString croppedImageDir();

    bool operator==(const CoverSource &) const = default;
};
