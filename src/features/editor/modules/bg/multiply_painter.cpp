#include "features/editor/modules/bg/multiply_painter.h"

#include "widgets/qv_bilinear_rows.h"
#include "widgets/qv_gaussian_blur.h"

#include <QPainter>
#include <cstring>
#include <optional>

namespace {
// x / 255 for x up to 255 x 255, rounded.
inline uint divide255(uint x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The painter's Multiply of premultiplied pixels: s x d + s x (1 - da) + d x (1 - sa) per
// colour, sa + da - sa x da for alpha.
inline QRgb multiply(QRgb s, QRgb d)
{
    const uint sa = qAlpha(s);
    const uint da = qAlpha(d);
    auto channel = [&](uint sc, uint dc) {
        return divide255(sc * dc + sc * (255 - da) + dc * (255 - sa));
    };
    return qRgba(int(std::min(255u, channel(uint(qRed(s)), uint(qRed(d))))),
                 int(std::min(255u, channel(uint(qGreen(s)), uint(qGreen(d))))),
                 int(std::min(255u, channel(uint(qBlue(s)), uint(qBlue(d))))),
                 int(sa + da - divide255(sa * da)));
}

// Both opaque: the product alone.
inline QRgb multiplyOpaque(QRgb s, QRgb d)
{
    return 0xFF000000u | (divide255(uint(qRed(s)) * uint(qRed(d))) << 16) |
           (divide255(uint(qGreen(s)) * uint(qGreen(d))) << 8) |
           divide255(uint(qBlue(s)) * uint(qBlue(d)));
}
} // namespace

MultiplyPainter::MultiplyPainter(QImage background, QImage texture)
    : m_background(std::move(background))
    , m_texture(std::move(texture))
{}

void MultiplyPainter::paint(QPainter &canvas, const QSize &size) const
{
    const QRect target(inset, inset, size.width() - inset, size.height() - inset);
    if (!m_background.isNull() && !target.isEmpty()) {
        // The blur at the screen's scale, as if the painter's drawing were blurred.
        canvas.drawImage(target.topLeft(),
                         QvGaussianBlur::stretchBlurred(m_background, target.size(), blurSigma));
    }
    if (!m_texture.isNull()) {
        const QPainter::CompositionMode mode = canvas.compositionMode();
        canvas.setCompositionMode(QPainter::CompositionMode_Multiply);
        // Stretched first, then multiplied untransformed: the painter's stretching multiply
        // takes a slow generic path, several times the cost of both steps apart.
        canvas.drawImage(0, 0,
                         m_texture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        canvas.setCompositionMode(mode);
    }
}

QImage MultiplyPainter::render(const QSize &size) const
{
    if (size.isEmpty())
        return {};
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const QSize inner(size.width() - inset, size.height() - inset);
    std::optional<QvBilinearRows> picture;
    if (!m_background.isNull() && !inner.isEmpty())
        picture.emplace(QvGaussianBlur::blurForStretch(m_background, inner, blurSigma), inner);
    std::optional<QvBilinearRows> texture;
    if (!m_texture.isNull())
        texture.emplace(m_texture, size);
    const int width = size.width();
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        // The picture first, on the transparent canvas: nothing in the strip above and left.
        if (picture && y >= inset) {
            std::memset(line, 0, sizeof(QRgb) * inset);
            std::memcpy(line + inset, picture->row(y - inset),
                        sizeof(QRgb) * size_t(inner.width()));
        } else {
            std::memset(line, 0, sizeof(QRgb) * size_t(width));
        }
        if (!texture)
            continue;
        const QRgb *over = texture->row(y);
        for (int x = 0; x < width; ++x) {
            const QRgb under = line[x];
            line[x] = qAlpha(under) == 255 && qAlpha(over[x]) == 255
                          ? multiplyOpaque(over[x], under)
                          : multiply(over[x], under);
        }
    }
    return out;
}
