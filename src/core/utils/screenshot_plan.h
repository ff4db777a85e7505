#pragma once

#include <QList>
#include <QString>
#include <optional>

// One band of a slice: a run of its rows that is drawn at once. Logical rows top (in the
// content) to top + logicalHeight, drawn into the slice's pixel rows pixelTop to
// pixelTop + pixelHeight.
struct ScreenshotBand
{
    int top = 0;
    int logicalHeight = 0;
    int pixelTop = 0;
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
    // The bands slice i is drawn in, top to bottom, together exactly its pixel rows. A band is
    // drawn with the slice's own transform, clipped to its logical rows; the painter rounds a
    // logical edge at offset L from the slice's top to the pixel row int(L x ratio + 0.5), so
    // that is where one band's rows end and the next one's begin.
    QList<ScreenshotBand> bands(int slice) const;
    // The pixel row (from the slice's top) where the clip of a band starting offset logical
    // rows below the slice's top begins.
    int pixelRowAt(int offset) const;

    // None when there is nothing to render (no height) or when even the least ratio cannot
    // keep a slice under the limit.
    static std::optional<ScreenshotPlan> make(double width, double height, double ratio);
    // "boundary width: w, height: h, devicePixelRatio: r, pageCount：n, pageHeight: s".
    static QString diagnosticLine(double width, double height, const ScreenshotPlan &plan);
};
