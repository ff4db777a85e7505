#include "core/utils/screenshot_plan.h"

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

QList<ScreenshotBand> ScreenshotPlan::bands(int slice) const
{
    const int top = slice * sliceHeight;
    const int logical = slice + 1 < count ? sliceHeight : lastSliceHeight;
    const int pixels = slicePixelHeight(slice);
    // The least logical step that is a whole number of pixels. Only for a ratio that is a
    // whole number of 64ths: then every offset times the ratio is exact in a double, so a
    // band's transform puts each glyph on the very pixel the slice's does. With another ratio
    // (1.09) a glyph can round to the next pixel row, so the slice is drawn at once.
    int step = 0;
    const bool exact = std::abs(ratio * 64 - std::round(ratio * 64)) == 0;
    for (int unit = 1; exact && unit <= 64 && step == 0; ++unit) {
        const double scaled = unit * ratio;
        if (scaled == std::round(scaled) && scaled >= 1)
            step = unit;
    }
    if (step == 0)
        return {ScreenshotBand{top, logical, pixels}};
    const int stepPixels = int(std::round(step * ratio));
    const int band = step * std::max(1, kBandPixels / stepPixels);
    const int bandPixels = stepPixels * (band / step);
    QList<ScreenshotBand> out;
    int done = 0;
    int donePixels = 0;
    while (logical - done > band) {
        out.append({top + done, band, bandPixels});
        done += band;
        donePixels += bandPixels;
    }
    out.append({top + done, logical - done, pixels - donePixels});
    return out;
}

QString ScreenshotPlan::diagnosticLine(double width, double height, const ScreenshotPlan &plan)
{
    // One number format throughout: the shortest form that reads back exactly.
    auto number = [](double v) { return QString::number(v, 'g', 15); };
    return QStringLiteral("boundary width: ") + number(width) + QStringLiteral(", height: ") +
           number(height) + QStringLiteral(", devicePixelRatio: ") + number(plan.ratio) +
           QStringLiteral(", pageCount：") + QString::number(plan.count) +
           QStringLiteral(", pageHeight: ") + QString::number(plan.sliceHeight);
}
