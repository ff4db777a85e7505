#pragma once

#include "core/setting/enabled_settings.h"
#include "core/setting/setting_keys.h"

// Whether the editor shows the quick-scroll thumb.
class QuickScrollSettings final : public EnabledSettings
{
public:
    QuickScrollSettings()
        : EnabledSettings(SettingKeys::quickScrollEnabled)
    {}
};
