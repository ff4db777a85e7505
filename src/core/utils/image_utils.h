#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>

class ImageUtils
{
public:
    // Loads and decodes a picture packaged with the application, named by its asset path
    // ("assets/images/bg.png" is the resource ":/assets/images/bg.png"). Throws
    // std::runtime_error when the picture is missing or cannot be decoded.
    static QCoro::Task<QImage> loadLocal(QString path);
    // The resource path of an asset path; resource paths stay as they are.
    static QString resourcePath(const QString &path);

    // The bounds of a picture from outside. A few hundred bytes can claim 60000 x 60000 pixels
    // (14 GB decoded): the claim is refused before anything is decoded, and Qt's decoders are
    // held to the same allocation whatever they are asked for.
    static constexpr int maxPictureSide = 16384;
    static constexpr qint64 maxPicturePixels = qint64(8192) * 8192; // 256 MB at 4 bytes a pixel
    static constexpr int pictureAllocationLimitMb = 256;

    enum class PictureFailure { none, unreadable, tooLarge };
    struct Picture
    {
        QImage image;
        QByteArray format; // what the content is ("png", "jpeg"), whatever the file's name says
        PictureFailure failure = PictureFailure::none;
    };
    // Every picture that comes from outside (a picked file, a cover or an avatar a sync or the
    // service sent, a background) is decoded here, on any thread. Decided by its content (a
    // cropped picture is always named ".jpg"), turned upright by its orientation tag, scaled
    // to scaledSize while decoding when one is given. A picture whose size is beyond the
    // bounds is refused as tooLarge, one that cannot be decoded as unreadable; the image is
    // then null and the caller shows what it shows for a picture it cannot read.
    static Picture readPicture(const QString &path, const QSize &scaledSize = {});
    // True when a picture of this size is within the bounds.
    static bool isWithinBounds(const QSize &size);
};
