#pragma once

#include <QByteArray>
#include <QString>

// Small files that lie about the size of the picture they hold: a few hundred bytes whose
// header claims width x height pixels. Decoded as claimed, 60000 x 60000 is 14 GB.
namespace HostilePictures {
QByteArray png(quint32 width, quint32 height);
QByteArray jpeg(quint16 width, quint16 height);
QByteArray bmp(qint32 width, qint32 height);
QByteArray gif(quint16 width, quint16 height);
QByteArray svg(int width, int height);
// An icon whose directory claims 256 x 256 and whose picture is a PNG claiming width x height.
QByteArray icoWithPng(quint32 width, quint32 height);

// Each of the above claiming 60000 x 60000 (GIF: 65535 x 65535, its largest), with the
// extension its content has.
struct Case
{
    const char *what;
    const char *fileName;
    QByteArray bytes;
};
QList<Case> claimingHugeSizes();

// Writes bytes to path; false when it cannot.
bool write(const QString &path, const QByteArray &bytes);
} // namespace HostilePictures
