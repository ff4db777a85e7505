#pragma once

#include "core/setting/double_setting.h"

#include <algorithm>

// The application's text scale under "TextScalerSettings_scale", always within 0.9 to 1.3.
// The UI multiplies the platform's own text scale by it.
class TextScalerSettings
{
public:
    static constexpr double minScale = 0.9;
    static constexpr double maxScale = 1.3;

    TextScalerSettings();

    // A stored value from outside the range (an older build, a hand-edited store) reads back
    // clamped, so no page is drawn at a scale the slider cannot show.
    double getScale() const { return std::clamp(m_scale.getValue(), minScale, maxScale); }
    // True when the scale is exactly 1.0: the platform's own scale is then used unchanged.
    bool isDefaultScale() const { return getScale() == 1.0; }
    void setScale(double scale);
    // The factor text sizes are multiplied by, given the platform's own factor.
    double calcAppTextScaler(double platformFactor = 1.0) const;
    const Observable<double> &observable() const { return m_scale.observable(); }

private:
    DoubleSetting m_scale;
};
