#pragma once

#include <QList>
#include <QString>

#include <optional>

// One band of a slice: a run of its rows that is drawn at once. Logical rows top (in the
// content) to top + logicalHeight, drawn into pixelHeight rows.
struct ScreenshotBand
{
    int top = 0;
    int logicalHeight = 0;
    int pixelHeight = 0;
};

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

    // About this many pixel rows are drawn at a time.
    static constexpr int kBandPixels = 1024;

    // The pixel size of the picture: each slice is ceil(logical height x ratio) rows high.
    int pixelWidth(double width) const;
    int slicePixelHeight(int slice) const;
    int pixelHeight() const;
    // The bands slice i is drawn in, top to bottom, together exactly its rows. Every band but
    // the last starts a whole number of pixels below the slice's top, so each lands on the
    // same pixel rows (and the same sub-pixel phase) as the slice drawn at once. A ratio that
    // is not a whole number of 64ths draws the slice as one band.
    QList<ScreenshotBand> bands(int slice) const;

    // None when there is nothing to render (no height) or when even the least ratio cannot
    // keep a slice under the limit.
    static std::optional<ScreenshotPlan> make(double width, double height, double ratio);
    // "boundary width: w, height: h, devicePixelRatio: r, pageCount：n, pageHeight: s".
    static QString diagnosticLine(double width, double height, const ScreenshotPlan &plan);
};
