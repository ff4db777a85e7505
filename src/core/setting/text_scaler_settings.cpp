#include "core/setting/text_scaler_settings.h"

#include "core/setting/setting_keys.h"

#include <QDebug>
#include <algorithm>

TextScalerSettings::TextScalerSettings()
    : m_scale(SettingKeys::textScalerScale)
{}

void TextScalerSettings::setScale(double scale)
{
    qDebug().noquote() << "TextScalerSettings setScale:" << scale;
    m_scale.setValue(std::clamp(scale, minScale, maxScale));
}

double TextScalerSettings::calcAppTextScaler(double platformFactor) const
{
    if (isDefaultScale())
        return platformFactor;
    return platformFactor * getScale();
}
