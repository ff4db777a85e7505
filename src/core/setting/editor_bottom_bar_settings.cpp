#include "core/setting/editor_bottom_bar_settings.h"

#include "core/setting/setting_keys.h"

Setting<EditorBottomBarAlign> &EditorBottomBarSettings::alignSetting()
{
    static Setting<EditorBottomBarAlign> setting(SettingKeys::editorBottomBarAlign);
    return setting;
}

BoolSetting &EditorBottomBarSettings::showBookWordCountSetting()
{
    static BoolSetting setting(SettingKeys::editorBottomBarShowBookWordCount);
    return setting;
}

BoolSetting &EditorBottomBarSettings::showArticleWordCountSetting()
{
    static BoolSetting setting(SettingKeys::editorBottomBarShowArticleWordCount);
    return setting;
}

BoolSetting &EditorBottomBarSettings::showSelectedWordCountSetting()
{
    static BoolSetting setting(SettingKeys::editorBottomBarShowSelectedWordCount);
    return setting;
}

EditorBottomBarAlign EditorBottomBarSettings::getAlign() const
{
    return alignSetting().getValue();
}

void EditorBottomBarSettings::setAlign(EditorBottomBarAlign align)
{
    alignSetting().setValue(align);
}

bool EditorBottomBarSettings::isShowBookWordsCount() const
{
    return showBookWordCountSetting().getValue();
}

bool EditorBottomBarSettings::isShowArticleWordsCount() const
{
    return showArticleWordCountSetting().getValue();
}

bool EditorBottomBarSettings::isShowSelectedWordsCount() const
{
    return showSelectedWordCountSetting().getValue();
}

void EditorBottomBarSettings::toggleShowBookWordsCount()
{
    showBookWordCountSetting().setValue(!isShowBookWordsCount());
}

void EditorBottomBarSettings::toggleShowArticleWordsCount()
{
    showArticleWordCountSetting().setValue(!isShowArticleWordsCount());
}

void EditorBottomBarSettings::toggleShowSelectedWordsCount()
{
    showSelectedWordCountSetting().setValue(!isShowSelectedWordsCount());
}
