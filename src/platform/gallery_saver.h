#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The desktop's picture gallery: the user's Pictures folder.
class GallerySaver
{
public:
    // Writes image as a JPEG of the given quality under a fresh name ("quorvel_" and the time)
    // and answers the written path, or "" when it could not be written.
    static QString saveImage(const QImage &image, int quality = 90);
    // Copies an existing picture file into the gallery; the written path or "".
    static QString saveFile(const QString &path);
    static QString galleryFolder();

    // The picture as JPEG bytes of the given quality (alpha dropped); empty when encoding fails.
    static QByteArray encodeJpeg(const QImage &image, int quality);
    // Writes bytes to path through a temporary file, so a failed write leaves no partial file
    // and an existing file is replaced whole. Does not create missing folders.
    static bool writeAtomically(const QString &path, const QByteArray &bytes);
};
