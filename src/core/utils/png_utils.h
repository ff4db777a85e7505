#pragma once

#include <QByteArray>
#include <QImage>

// PNG encoding with a chosen zlib level and row filter (Qt's writer offers neither the filter
// nor a level without a slow default filter search). Pure; safe on any thread.
class PngUtils
{
public:
    PngUtils() = delete;
    // 8-bit RGBA PNG of image (converted to straight RGBA when needed) with the "sub" row filter
    // at the given zlib level; empty when encoding fails.
    static QByteArray encodeRgbaSub(const QImage &image, int level);
};
