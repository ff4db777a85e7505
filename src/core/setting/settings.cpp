#include "core/setting/settings.h"

TextScalerSettings &Settings::textScaler()
{
    static TextScalerSettings settings;
    return settings;
}

SpeedSetting &Settings::editorSpeed()
{
    static SpeedSetting settings;
    return settings;
}

EditorBottomBarSettings &Settings::editorBottomBar()
{
    static EditorBottomBarSettings settings;
    return settings;
}

QuickScrollSettings &Settings::quickScroll()
{
    static QuickScrollSettings settings;
    return settings;
}

EditorTopBottomButtonsSettings &Settings::editorTopBottomButtons()
{
    static EditorTopBottomButtonsSettings settings;
    return settings;
}

PrivacySettings &Settings::privacy()
{
    static PrivacySettings settings;
    return settings;
}
