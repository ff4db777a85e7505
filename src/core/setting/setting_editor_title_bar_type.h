#pragma once

#include "core/enums/editor_title_bar_type.h"
#include "core/setting/setting.h"

// The editor title bar's style.
class SettingEditorTitleBarType
{
public:
    SettingEditorTitleBarType() = delete;

    static EditorTitleBarType getValue() { return setting().getValue(); }
    static void setValue(EditorTitleBarType type) { setting().setValue(type); }
    static Setting<EditorTitleBarType> &setting();
};
