#include "support/hostile_pictures.h"

#include <QFile>
#include <QList>
#include <QtEndian>

namespace {
void putBig32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void putLittle(QByteArray &out, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    putBig32(chunk, quint32(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    chunk += body;
    putBig32(chunk, crc32(body));
    return chunk;
}

QByteArray jpegSegment(quint8 marker, const QByteArray &data)
{
    QByteArray segment;
    segment.append(char(0xFF)).append(char(marker));
    segment.append(char((data.size() + 2) >> 8)).append(char((data.size() + 2) & 0xFF));
    return segment + data;
}
} // namespace

QByteArray HostilePictures::png(quint32 width, quint32 height)
{
    QByteArray header;
    putBig32(header, width);
    putBig32(header, height);
    header.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    // A little compressed data: enough to start decoding, far too little for the rows (a zlib
    // stream is what qCompress gives after its four bytes of length).
    const QByteArray packed = qCompress(QByteArray(1000, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", packed) + pngChunk("IEND", {});
}

QByteArray HostilePictures::jpeg(quint16 width, quint16 height)
{
    QByteArray out("\xFF\xD8", 2);
    out += jpegSegment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray frame;
    frame.append(char(8));
    frame.append(char(height >> 8)).append(char(height & 0xFF));
    frame.append(char(width >> 8)).append(char(width & 0xFF));
    frame.append(char(1)).append(char(1)).append(char(0x11)).append(char(0));
    out += jpegSegment(0xC0, frame);
    QByteArray table(17, '\0');
    table[1] = 1; // one code of length 1
    out += jpegSegment(0xC4, QByteArray(1, '\x00') + table);
    out += jpegSegment(0xC4, QByteArray(1, '\x10') + table);
    out += jpegSegment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6));
    out += QByteArray(16, '\0');
    out += QByteArray("\xFF\xD9", 2);
    return out;
}

QByteArray HostilePictures::bmp(qint32 width, qint32 height)
{
    QByteArray out("BM", 2);
    putLittle(out, 54, 4); // file size (a lie as well)
    putLittle(out, 0, 4);
    putLittle(out, 54, 4); // pixel data offset
    putLittle(out, 40, 4); // info header size
    putLittle(out, quint32(width), 4);
    putLittle(out, quint32(height), 4);
    putLittle(out, 1, 2);  // planes
    putLittle(out, 24, 2); // bits per pixel
    out += QByteArray(24, '\0');
    return out;
}

QByteArray HostilePictures::gif(quint16 width, quint16 height)
{
    QByteArray out("GIF89a", 6);
    putLittle(out, width, 2);
    putLittle(out, height, 2);
    out += QByteArray("\x80\x00\x00", 3); // a global table of two colours
    out += QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);
    out += ',';
    putLittle(out, 0, 2);
    putLittle(out, 0, 2);
    putLittle(out, width, 2);
    putLittle(out, height, 2);
    out += QByteArray("\x00\x02\x02\x44\x01\x00;", 7);
    return out;
}

QByteArray HostilePictures::svg(int width, int height)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"10\" height=\"10\"/></svg>")
        .arg(width)
        .arg(height)
        .toUtf8();
}

QByteArray HostilePictures::icoWithPng(quint32 width, quint32 height)
{
    const QByteArray picture = png(width, height);
    QByteArray out;
    putLittle(out, 0, 2);
    putLittle(out, 1, 2);       // an icon
    putLittle(out, 1, 2);       // one picture
    out += QByteArray(4, '\0'); // 256 x 256, no palette
    putLittle(out, 1, 2);
    putLittle(out, 32, 2);
    putLittle(out, quint32(picture.size()), 4);
    putLittle(out, 22, 4);
    return out + picture;
}

QList<HostilePictures::Case> HostilePictures::claimingHugeSizes()
{
    return {
        {"PNG header claiming 60000 x 60000", "huge.png", png(60000, 60000)},
        {"JPEG frame claiming 60000 x 60000", "huge.jpg", jpeg(60000, 60000)},
        {"BMP header claiming 60000 x 60000", "huge.bmp", bmp(60000, 60000)},
        {"GIF screen claiming 65535 x 65535", "huge.gif", gif(65535, 65535)},
        {"SVG claiming 60000 x 60000", "huge.svg", svg(60000, 60000)},
        {"icon holding a PNG claiming 60000 x 60000", "huge.ico", icoWithPng(60000, 60000)},
    };
}

bool HostilePictures::write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
