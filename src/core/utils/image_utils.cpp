#include "core/utils/image_utils.h"

#include <QImageReader>
#include <stdexcept>

QString ImageUtils::resourcePath(const QString &path)
{
    if (path.startsWith(u':'))
        return path;
    if (path.startsWith(QLatin1String("qrc:")))
        return path.mid(3);
    return QStringLiteral(":/") + (path.startsWith(u'/') ? path.mid(1) : path);
}

QCoro::Task<QImage> ImageUtils::loadLocal(QString path)
{
    QImage image(resourcePath(path));
    if (image.isNull())
        throw std::runtime_error("cannot load image " + path.toStdString());
    co_return image;
}

bool ImageUtils::isWithinBounds(const QSize &size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= maxPictureSide &&
           size.height() <= maxPictureSide &&
           qint64(size.width()) * size.height() <= maxPicturePixels;
}

ImageUtils::Picture ImageUtils::readPicture(const QString &path, const QSize &scaledSize)
{
    // Process-wide in Qt, and the only bound on what a decoder allocates for a size it learns
    // only while decoding (an icon's directory may claim 256 x 256 for a PNG inside that
    // claims 60000 x 60000): put back whenever something else changed it.
    if (QImageReader::allocationLimit() != pictureAllocationLimitMb)
        QImageReader::setAllocationLimit(pictureAllocationLimitMb);
    Picture picture;
    picture.failure = PictureFailure::unreadable;
    if (path.isEmpty())
        return picture;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return picture;
    // Some decoders only learn the size while decoding; the allocation limit holds them, and
    // what they give is checked below.
    const QSize claimed = reader.size();
    if (claimed.isValid() && !isWithinBounds(claimed)) {
        picture.failure = PictureFailure::tooLarge;
        return picture;
    }
    // A picture of a colour map (a palette PNG, a one-bit one) keeps its format when the
    // reader scales it, and shrunk without blending it turns into stripes: it is read whole,
    // turned into colours and scaled smoothly. Any other picture is read at the size.
    const bool scaled = scaledSize.isValid() && !scaledSize.isEmpty();
    const QImage::Format stored = reader.imageFormat();
    const bool colourMap = stored == QImage::Format_Mono || stored == QImage::Format_MonoLSB ||
                           stored == QImage::Format_Indexed8;
    if (scaled && !colourMap)
        reader.setScaledSize(scaledSize);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull())
        return picture;
    if (!isWithinBounds(image.size())) {
        picture.failure = PictureFailure::tooLarge;
        return picture;
    }
    if (scaled && image.size() != scaledSize) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    picture.image = std::move(image);
    picture.format = format;
    picture.failure = PictureFailure::none;
    return picture;
}
