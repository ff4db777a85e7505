#include "core/setting/setting_editor_layout_horizontal_padding.h"

#include "core/setting/editor_layout_utils.h"
#include "core/setting/setting_keys.h"

IntSetting &SettingEditorLayoutHorizontalPadding::setting()
{
    static IntSetting setting(SettingKeys::editorLayoutHorizontalPadding);
    return setting;
}

double SettingEditorLayoutHorizontalPadding::getRightValue()
{
    return EditorLayoutUtils::currentRightMargin();
}
