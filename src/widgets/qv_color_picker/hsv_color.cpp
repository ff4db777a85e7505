#include "widgets/qv_color_picker/hsv_color.h"

#include <algorithm>

HsvColor HsvColor::fromColor(const QColor &color, double keepHue)
{
    const QColor hsv = color.toHsv();
    const double hue = hsv.hsvHueF() < 0 ? keepHue : hsv.hsvHueF() * 360.0;
    return {hue, hsv.hsvSaturationF(), hsv.valueF(), hsv.alphaF()};
}

QColor HsvColor::toColor() const
{
    return QColor::fromHsvF(std::clamp(hue, 0.0, 359.999) / 360.0, std::clamp(saturation, 0.0, 1.0),
                            std::clamp(value, 0.0, 1.0), std::clamp(alpha, 0.0, 1.0))
        .toRgb();
}
