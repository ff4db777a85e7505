#pragma once

#include "core/setting/enabled_settings.h"
#include "core/setting/setting_keys.h"

// The "个性化广告推荐" switch of the phone-layout about page.
class PrivacySettings final : public EnabledSettings
{
public:
    PrivacySettings()
        : EnabledSettings(SettingKeys::privacyPersonalizedAd)
    {}
};
