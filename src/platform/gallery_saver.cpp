#include "platform/gallery_saver.h"

#include "core/utils/clock.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QString freshPath(const QString &folder, const QString &suffix)
{
    const QString stamp = QDateTime::fromMSecsSinceEpoch(Clock::current().nowMs())
                              .toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
    QString path = folder + QStringLiteral("/quorvel_") + stamp + suffix;
    for (int i = 1; QFileInfo::exists(path); ++i)
        path = folder + QStringLiteral("/quorvel_") + stamp + QLatin1Char('_') +
               QString::number(i) + suffix;
    return path;
}

// The written path, or "".
QString writeNew(const QString &path, const QByteArray &bytes)
{
    return GallerySaver::writeAtomically(path, bytes) ? path : QString();
}

} // namespace

QByteArray GallerySaver::encodeJpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", quality))
        return {};
    return bytes;
}

bool GallerySaver::writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString GallerySaver::galleryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString GallerySaver::saveImage(const QImage &image, int quality)
{
    if (image.isNull())
        return {};
    const QString folder = galleryFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    const QByteArray bytes = encodeJpeg(image, quality);
    if (bytes.isEmpty())
        return {};
    return writeNew(freshPath(folder, QStringLiteral(".jpg")), bytes);
}

QString GallerySaver::saveFile(const QString &path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QString folder = galleryFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    QString suffix = QFileInfo(path).suffix();
    suffix = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    return writeNew(freshPath(folder, suffix), source.readAll());
}
