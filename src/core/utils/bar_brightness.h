#pragma once

#include <QRgb>

// Light or dark system-bar icons over the editor: the bars take the brightness that reads well
// over a page whose text has the given colour.
enum class Brightness { light, dark };

namespace BarBrightness {
// The sRGB relative luminance (0..1) of an ARGB colour; its alpha plays no part.
double relativeLuminance(QRgb colour);
// A text colour above this luminance is light.
inline constexpr double kLightThreshold = 0.3;
// The navigation bar: light over light text, dark otherwise.
Brightness navigationBar(QRgb textColour);
// The status bar: light over light text; otherwise dark while the title bar above the text is
// transparent, and light over the opaque theme-coloured title bar.
Brightness statusBar(QRgb textColour, bool transparentTitleBar);
} // namespace BarBrightness
