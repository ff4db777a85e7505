#include "core/utils/bar_brightness.h"

#include <cmath>

namespace {
double linearised(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

double BarBrightness::relativeLuminance(QRgb colour)
{
    return 0.2126 * linearised(qRed(colour)) + 0.7152 * linearised(qGreen(colour)) +
           0.0722 * linearised(qBlue(colour));
}

Brightness BarBrightness::navigationBar(QRgb textColour)
{
    return relativeLuminance(textColour) > kLightThreshold ? Brightness::light : Brightness::dark;
}

Brightness BarBrightness::statusBar(QRgb textColour, bool transparentTitleBar)
{
    if (navigationBar(textColour) == Brightness::light)
        return Brightness::light;
    return transparentTitleBar ? Brightness::dark : Brightness::light;
}
