#include "core/utils/screenshot_plan.h"

#include <algorithm>
#include <cmath>

std::optional<ScreenshotPlan> ScreenshotPlan::make(double width, double height, double ratio)
{
    if (width <= 0 || height <= 0 || ratio <= 0)
        return std::nullopt;
    ScreenshotPlan plan;
    plan.ratio = ratio;
    if (height > kSliceLimit)
        plan.ratio = std::floor(ratio * kSliceLimit / height * 100) / 100;
    if (plan.ratio < kMinRatio)
        return std::nullopt;
    plan.count = int(std::ceil(height * plan.ratio / kSliceLimit));
    plan.sliceHeight = int(std::floor(height / plan.count));
    plan.lastSliceHeight = int(std::ceil(height)) - plan.sliceHeight * (plan.count - 1);
    return plan;
}

int ScreenshotPlan::pixelWidth(double width) const
{
    return int(std::ceil(width * ratio));
}

int ScreenshotPlan::slicePixelHeight(int slice) const
{
    const int logical = slice + 1 < count ? sliceHeight : lastSliceHeight;
    // 15,000 x 1.09 comes out a hair above 16,350 as a double; rounded up from that, the slice
    // got a row its drawing never reaches, a transparent line across the picture.
    return int(std::ceil(logical * ratio - 1e-6));
}

int ScreenshotPlan::pixelHeight() const
{
    int rows = 0;
    for (int i = 0; i < count; ++i)
        rows += slicePixelHeight(i);
    return rows;
}

int ScreenshotPlan::pixelRowAt(int offset) const
{
    return int(offset * ratio + 0.5);
}

int ScreenshotPlan::bandEdgeNear(int from, int to) const
{
    // Offsets on a whole pixel row come first: there no pixel row is shared by two bands, so
    // every fill, picture and glyph edge rounds the way it does in the slice drawn at once.
    // (Where an edge crosses a row, fills and pictures round it differently, so neither band
    // alone gives that row as the whole slice does.) A ratio in hundredths puts a whole row
    // within every hundred offsets.
    auto offRow = [this](int offset) {
        const double pixels = offset * ratio;
        return std::abs(pixels - std::round(pixels));
    };
    int best = to;
    for (int offset = to - 1; offset >= from; --offset) {
        if (offRow(offset) < offRow(best) - 1e-9)
            best = offset;
    }
    return best;
}

QList<ScreenshotBand> ScreenshotPlan::bands(int slice) const
{
    const int top = slice * sliceHeight;
    const int logical = slice + 1 < count ? sliceHeight : lastSliceHeight;
    const int pixels = slicePixelHeight(slice);
    const int band = std::max(1, int(kBandPixels / ratio));
    QList<ScreenshotBand> out;
    for (int offset = 0; offset < logical;) {
        // A short remainder goes with the band above it, so no band is left without a row.
        const int rest = logical - offset;
        const int end = rest < band + band / 4
                            ? logical
                            : bandEdgeNear(std::max(offset + 1, offset + band - kEdgeSearch + 1),
                                           offset + band);
        const int pixelTop = pixelRowAt(offset);
        const int pixelEnd = end < logical ? pixelRowAt(end) : pixels;
        out.append({top + offset, end - offset, pixelTop, pixelEnd - pixelTop});
        offset = end;
    }
    return out;
}

QString ScreenshotPlan::diagnosticLine(double width, double height, const ScreenshotPlan &plan)
{
    // One number format throughout: the shortest form that reads back exactly.
    auto number = [](double v) {
        return QString::number(v, 'g', 15);
    };
    return QStringLiteral("boundary width: ") + number(width) + QStringLiteral(", height: ") +
           number(height) + QStringLiteral(", devicePixelRatio: ") + number(plan.ratio) +
           QStringLiteral(", pageCount：") + QString::number(plan.count) +
           QStringLiteral(", pageHeight: ") + QString::number(plan.sliceHeight);
}
