#include "core/setting/setting_editor_layout_bottom_safe_distance.h"

#include "core/setting/editor_layout_utils.h"
#include "core/setting/setting_keys.h"

DoubleSetting &SettingEditorLayoutBottomSafeDistance::setting()
{
    static DoubleSetting setting(SettingKeys::editorLayoutBottomSafeDistance);
    return setting;
}

double SettingEditorLayoutBottomSafeDistance::getRealValue()
{
    return EditorLayoutUtils::currentBottomSpace();
}
