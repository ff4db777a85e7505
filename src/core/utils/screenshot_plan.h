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
    // A band's edge is sought among this many offsets.
    static constexpr int kEdgeSearch = 100;

    // The bands slice i is drawn in, top to bottom, together exactly its pixel rows. A band is
    // drawn with the slice's own transform, exposing only its logical rows, so it gives the
    // pixels of the slice drawn at once. Its edges lie on whole pixel rows where the ratio
    // allows (always for hundredths), else as near to one as the search finds; the row an
    // edge at offset L from the slice's top falls on is int(L x ratio + 0.5).
    QList<ScreenshotBand> bands(int slice) const;

    // None when there is nothing to render (no height) or when even the least ratio cannot
    // keep a slice under the limit.
    static std::optional<ScreenshotPlan> make(double width, double height, double ratio);
    // "boundary width: w, height: h, devicePixelRatio: r, pageCount：n, pageHeight: s".
    static QString diagnosticLine(double width, double height, const ScreenshotPlan &plan);

private:
    // The pixel row an offset from the slice's top falls on.
    int pixelRowAt(int offset) const;
    // The offset in [from, to] nearest to a whole pixel row (the last of equals).
    int bandEdgeNear(int from, int to) const;
};
