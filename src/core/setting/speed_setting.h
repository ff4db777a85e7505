#pragma once

#include "core/setting/bool_setting.h"
#include "core/setting/setting_keys.h"

// The options of the editor's typing-speed panel.
class SpeedSetting
{
public:
    BoolSetting isShow{SettingKeys::speedIsShow};
    BoolSetting isSimpleMode{SettingKeys::speedIsSimpleMode};
    BoolSetting isHourUnit{SettingKeys::speedIsHourUnit};
};
