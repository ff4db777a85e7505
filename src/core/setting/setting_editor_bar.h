#pragma once

#include "core/setting/double_setting.h"

// The widths of the editor's left and right side panels.
class SettingEditorBar
{
public:
    SettingEditorBar() = delete;

    static double getLeftAreaWidth() { return leftAreaWidth().getValue(); }
    static void setLeftAreaWidth(double width) { leftAreaWidth().setValue(width); }
    static double getRightAreaWidth() { return rightAreaWidth().getValue(); }
    static void setRightAreaWidth(double width) { rightAreaWidth().setValue(width); }

    static DoubleSetting &leftAreaWidth();
    static DoubleSetting &rightAreaWidth();
};
