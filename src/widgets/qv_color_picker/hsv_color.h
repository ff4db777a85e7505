#pragma once

#include <QColor>

// A colour as hue, saturation, value and alpha, kept as its own numbers: QColor forgets the
// hue of a grey (it answers -1), so a picker that round-tripped through it would jump to red
// the moment the writer drags away from grey.
struct HsvColor
{
    double hue = 0;        // 0..360
    double saturation = 0; // 0..1
    double value = 0;      // 0..1
    double alpha = 1;      // 0..1

    static HsvColor fromColor(const QColor &color, double keepHue = 0);
    QColor toColor() const;
    bool operator==(const HsvColor &) const = default;
};
