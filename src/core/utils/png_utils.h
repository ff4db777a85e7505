#pragma once

#include <QByteArray>
#include <QImage>
#include <memory>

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

// The same encoding, fed a band of rows at a time, so that the top of a tall picture is
// compressed while its lower part is still being drawn and the whole picture never has to be
// held at once. Used by one thread at a time.
class PngRowWriter
{
public:
    PngRowWriter(int width, int height, int level);
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter &) = delete;
    PngRowWriter &operator=(const PngRowWriter &) = delete;

    // Appends the rows of a band (converted to straight RGBA when needed); false when the band
    // is not the picture's width, would pass its height, or encoding failed.
    bool writeRows(const QImage &band);
    // The PNG bytes; empty when a band failed or the picture's rows are not all written.
    QByteArray finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
