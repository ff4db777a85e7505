#pragma once

#include <QString>

#include <optional>

// How a long screenshot is cut: the pixel ratio (lowered to hundredths for content taller than
// the slice limit), the number of slices and their logical height. The last slice takes the
// remainder, so the bottom of the content is never cut off.
struct ScreenshotPlan
{
    static constexpr int kSliceLimit = 16384;
    static constexpr double kMinRatio = 0.01;

    double ratio = 1;
    int count = 1;
    int sliceHeight = 0;
    int lastSliceHeight = 0;

    // None when there is nothing to render (no height) or when even the least ratio cannot
    // keep a slice under the limit.
    static std::optional<ScreenshotPlan> make(double width, double height, double ratio);
    // "boundary width: w, height: h, devicePixelRatio: r, pageCount：n, pageHeight: s".
    static QString diagnosticLine(double width, double height, const ScreenshotPlan &plan);
};
