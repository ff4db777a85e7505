#pragma once

#include <QImage>
#include <QSize>
#include <array>
#include <vector>

// A picture stretched to a size, handed out one row at a time, so that a full-screen
// composition (a background with a texture multiplied over it) reads both pictures in one
// pass without a full-size copy of either. Enlarging filters bilinearly, sampling at pixel
// centres with edges clamped; a size smaller than the picture on either axis is Qt's smooth
// scaling, done once up front. Everything runs on the calling thread: QImage::scaled and a
// smooth QPainter stretch hand large pictures to Qt's thread pool and wait for it, which on a
// busy machine costs more than the work. Rows are Format_ARGB32_Premultiplied.
class QvBilinearRows
{
public:
    QvBilinearRows(const QImage &picture, const QSize &size);

    const QSize &size() const { return m_size; }
    // Row y of the stretched picture; valid until the next call. Cheapest in order of y.
    const QRgb *row(int y);

    // The whole stretched picture (a null picture or an empty size give a null image).
    static QImage stretch(const QImage &picture, const QSize &size);

private:
    // One output coordinate's two neighbouring source coordinates and the second one's weight
    // out of 256.
    struct Tap
    {
        int from = 0;
        int to = 0;
        uint weight = 0;
    };
    static std::vector<Tap> taps(int sourceLength, int length);
    // Source row sy stretched across, kept in one of two slots; the row keep stays cached.
    const QRgb *stretchedSourceRow(int sy, int keep);

    QImage m_source;
    QSize m_size;
    std::vector<Tap> m_columns;
    std::vector<Tap> m_rows;
    std::array<std::vector<QRgb>, 2> m_slots;
    std::array<int, 2> m_slotRows{-1, -1};
    std::vector<QRgb> m_row;
};
