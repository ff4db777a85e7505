#include "widgets/qv_bilinear_rows.h"

#include <algorithm>
#include <cstring>

namespace {
// a + (b - a) x weight / 256 on all four channels at once, two channels per 32-bit lane.
inline QRgb interpolate(QRgb a, QRgb b, uint weight)
{
    const uint keep = 256 - weight;
    const uint redBlue =
        ((((a & 0x00FF00FFu) * keep) + ((b & 0x00FF00FFu) * weight)) >> 8) & 0x00FF00FFu;
    const uint alphaGreen =
        (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}
} // namespace

QvBilinearRows::QvBilinearRows(const QImage &picture, const QSize &size)
    : m_size(size)
{
    if (picture.isNull() || size.isEmpty())
        return;
    if (picture.width() > size.width() || picture.height() > size.height())
        m_source = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else
        m_source = picture;
    m_source.convertTo(QImage::Format_ARGB32_Premultiplied);
    m_columns = taps(m_source.width(), size.width());
    m_rows = taps(m_source.height(), size.height());
    for (auto &slot : m_slots)
        slot.resize(size_t(size.width()));
    m_row.resize(size_t(size.width()));
}

std::vector<QvBilinearRows::Tap> QvBilinearRows::taps(int sourceLength, int length)
{
    std::vector<Tap> out(static_cast<size_t>(length));
    const double step = double(sourceLength) / length;
    for (int i = 0; i < length; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, double(sourceLength - 1));
        Tap &tap = out[size_t(i)];
        tap.from = int(at);
        tap.to = std::min(tap.from + 1, sourceLength - 1);
        tap.weight = uint(std::lround((at - tap.from) * 256));
    }
    return out;
}

const QRgb *QvBilinearRows::stretchedSourceRow(int sy, int keep)
{
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slotRows[i] == sy)
            return m_slots[i].data();
    }
    const size_t slot = m_slotRows[0] == keep ? 1 : 0;
    const auto *in = reinterpret_cast<const QRgb *>(m_source.constScanLine(sy));
    QRgb *out = m_slots[slot].data();
    const Tap *tap = m_columns.data();
    for (int x = 0; x < m_size.width(); ++x, ++tap)
        out[x] = interpolate(in[tap->from], in[tap->to], tap->weight);
    m_slotRows[slot] = sy;
    return out;
}

const QRgb *QvBilinearRows::row(int y)
{
    const Tap &tap = m_rows[size_t(y)];
    const QRgb *upper = stretchedSourceRow(tap.from, tap.to);
    if (tap.weight == 0)
        return upper;
    const QRgb *lower = stretchedSourceRow(tap.to, tap.from);
    for (int x = 0; x < m_size.width(); ++x)
        m_row[size_t(x)] = interpolate(upper[x], lower[x], tap.weight);
    return m_row.data();
}

QImage QvBilinearRows::stretch(const QImage &picture, const QSize &size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    QvBilinearRows rows(picture, size);
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const size_t bytes = size_t(size.width()) * sizeof(QRgb);
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(out.scanLine(y), rows.row(y), bytes);
    return out;
}
