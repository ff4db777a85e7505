#pragma once

#include "core/enums/editor_bottom_bar_align.h"
#include "core/setting/bool_setting.h"
#include "core/setting/setting.h"

// The editor's bottom information bar: its alignment and which counts it shows. The settings
// behind it are shared by every instance.
class EditorBottomBarSettings
{
public:
    EditorBottomBarAlign getAlign() const;
    void setAlign(EditorBottomBarAlign align);
    bool isShowBookWordsCount() const;
    bool isShowArticleWordsCount() const;
    bool isShowSelectedWordsCount() const;
    // Each stores the negation of the current value.
    void toggleShowBookWordsCount();
    void toggleShowArticleWordsCount();
    void toggleShowSelectedWordsCount();

    static Setting<EditorBottomBarAlign> &alignSetting();
    static BoolSetting &showBookWordCountSetting();
    static BoolSetting &showArticleWordCountSetting();
    static BoolSetting &showSelectedWordCountSetting();
};
