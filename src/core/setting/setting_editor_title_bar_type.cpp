#include "core/setting/setting_editor_title_bar_type.h"

#include "core/setting/setting_keys.h"

Setting<EditorTitleBarType> &SettingEditorTitleBarType::setting()
{
    static Setting<EditorTitleBarType> setting(SettingKeys::editorTitleBarType);
    return setting;
}
