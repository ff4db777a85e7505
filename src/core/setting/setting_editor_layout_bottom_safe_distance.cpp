#include "core/setting/setting_editor_layout_bottom_safe_distance.h"

#include "core/setting/setting_editor_title_bar_type.h"
#include "core/setting/setting_keys.h"
#include "core/utils/screen_utils.h"

DoubleSetting &SettingEditorLayoutBottomSafeDistance::setting()
{
    static DoubleSetting setting(SettingKeys::editorLayoutBottomSafeDistance);
    return setting;
}

double SettingEditorLayoutBottomSafeDistance::getRealValue()
{
    double usable = ScreenUtils::getHeight() - 40;
    if (SettingEditorTitleBarType::getValue() == EditorTitleBarType::labelAndIcon)
        usable -= 26 + 52;
    return setting().getValue() * usable;
}
