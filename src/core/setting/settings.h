#pragma once

#include "core/setting/editor_bottom_bar_settings.h"
#include "core/setting/editor_top_bottom_buttons_settings.h"
#include "core/setting/privacy_settings.h"
#include "core/setting/quick_scroll_settings.h"
#include "core/setting/speed_setting.h"
#include "core/setting/text_scaler_settings.h"

// The grouped settings of the application; each group is made on first use.
class Settings
{
public:
    Settings() = delete;

    static TextScalerSettings &textScaler();
    static SpeedSetting &editorSpeed();
    static EditorBottomBarSettings &editorBottomBar();
    static QuickScrollSettings &quickScroll();
    static EditorTopBottomButtonsSettings &editorTopBottomButtons();
    static PrivacySettings &privacy();
};
