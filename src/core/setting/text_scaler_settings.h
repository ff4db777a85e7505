#pragma once

#include "core/setting/double_setting.h"

// The application's text scale under "TextScalerSettings_scale", always within 0.9 to 1.3.
// The UI multiplies the platform's own text scale by it.
class TextScalerSettings
{
public:
    static constexpr double minScale = 0.9;
    static constexpr double maxScale = 1.3;

    TextScalerSettings();

    double getScale() const { return m_scale.getValue(); }
    // True when the scale is exactly 1.0: the platform's own scale is then used unchanged.
    bool isDefaultScale() const { return getScale() == 1.0; }
    void setScale(double scale);
    // The factor text sizes are multiplied by, given the platform's own factor.
    double calcAppTextScaler(double platformFactor = 1.0) const;
    const Observable<double> &observable() const { return m_scale.observable(); }

private:
    DoubleSetting m_scale;
};
