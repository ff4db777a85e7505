#include "core/setting/setting_editor_bar.h"

#include "core/setting/setting_keys.h"

DoubleSetting &SettingEditorBar::leftAreaWidth()
{
    static DoubleSetting setting(SettingKeys::editorBarLeftAreaWidth);
    return setting;
}

DoubleSetting &SettingEditorBar::rightAreaWidth()
{
    static DoubleSetting setting(SettingKeys::editorBarRightAreaWidth);
    return setting;
}
