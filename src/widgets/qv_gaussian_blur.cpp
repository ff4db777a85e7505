#include "widgets/qv_gaussian_blur.h"

#include "widgets/qv_bilinear_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
// The widths of three boxes whose succession approximates a Gaussian of sigma.
std::array<int, 3> boxWidths(double sigma)
{
    constexpr int n = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m =
        (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int small = static_cast<int>(std::lround(m));
    std::array<int, 3> widths{};
    for (int i = 0; i < n; ++i)
        widths[i] = i < small ? lower : upper;
    return widths;
}

inline int channel(QRgb pixel, int c)
{
    return (pixel >> (c * 8)) & 0xFF;
}

// One box pass along each row, reading src and writing dst (same size).
void boxRows(const QImage &src, QImage &dst, int radius)
{
    const int w = src.width();
    const int h = src.height();
    const int width = 2 * radius + 1;
    for (int y = 0; y < h; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(dst.scanLine(y));
        std::array<int, 4> sum{};
        for (int c = 0; c < 4; ++c) {
            sum[c] = channel(in[0], c) * (radius + 1);
            for (int i = 1; i <= radius; ++i)
                sum[c] += channel(in[std::min(i, w - 1)], c);
        }
        for (int x = 0; x < w; ++x) {
            QRgb value = 0;
            for (int c = 0; c < 4; ++c)
                value |= static_cast<QRgb>((sum[c] + width / 2) / width) << (c * 8);
            out[x] = value;
            const QRgb add = in[std::min(x + radius + 1, w - 1)];
            const QRgb drop = in[std::max(x - radius, 0)];
            for (int c = 0; c < 4; ++c)
                sum[c] += channel(add, c) - channel(drop, c);
        }
    }
}

// One box pass down the columns, a whole row at a time so that memory is read in order.
void boxColumns(const QImage &src, QImage &dst, int radius)
{
    const int w = src.width();
    const int h = src.height();
    const int width = 2 * radius + 1;
    std::vector<int> sum(static_cast<size_t>(w) * 4, 0);
    auto row = [&](int y) {
        return reinterpret_cast<const QRgb *>(src.constScanLine(std::clamp(y, 0, h - 1)));
    };
    for (int i = -radius; i <= radius; ++i) {
        const QRgb *in = row(i);
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c)
                sum[x * 4 + c] += channel(in[x], c);
        }
    }
    for (int y = 0; y < h; ++y) {
        auto *out = reinterpret_cast<QRgb *>(dst.scanLine(y));
        const QRgb *add = row(y + radius + 1);
        const QRgb *drop = row(y - radius);
        for (int x = 0; x < w; ++x) {
            int *s = &sum[x * 4];
            QRgb value = 0;
            for (int c = 0; c < 4; ++c) {
                value |= static_cast<QRgb>((s[c] + width / 2) / width) << (c * 8);
                s[c] += channel(add[x], c) - channel(drop[x], c);
            }
            out[x] = value;
        }
    }
}
} // namespace

QImage QvGaussianBlur::blur(const QImage &image, double sigma)
{
    QImage a = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (sigma <= 0 || a.isNull())
        return a;
    QImage b(a.size(), a.format());
    b.setDevicePixelRatio(a.devicePixelRatio());
    for (const int boxWidth : boxWidths(sigma)) {
        const int radius = (boxWidth - 1) / 2;
        if (radius <= 0)
            continue;
        boxRows(a, b, radius);
        boxColumns(b, a, radius);
    }
    return a;
}

QImage QvGaussianBlur::blurForStretch(const QImage &picture, const QSize &size, double sigma)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    const double scale =
        std::min(double(size.width()) / picture.width(), double(size.height()) / picture.height());
    if (scale > 1)
        return blur(picture, sigma / scale);
    return blur(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), sigma);
}

QImage QvGaussianBlur::stretchBlurred(const QImage &picture, const QSize &size, double sigma)
{
    return QvBilinearRows::stretch(blurForStretch(picture, size, sigma), size);
}
