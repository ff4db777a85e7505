#pragma once

#include "core/setting/enabled_settings.h"
#include "core/setting/setting_keys.h"

// Whether the editor shows the jump-to-top and jump-to-bottom buttons.
class EditorTopBottomButtonsSettings final : public EnabledSettings
{
public:
    EditorTopBottomButtonsSettings()
        : EnabledSettings(SettingKeys::editorTopBottomButtonsEnabled)
    {}
};
