#include "features/editor/modules/font/editor_font_controls.h"

#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/widgets/editor_color_dialog.h"

void EditorFontControls::toggleBold()
{
    Setting<QvFontWeight> &weight = SettingUtils::qvFontWeight();
    weight.setValue(weight.getValue() == QvFontWeight::bold ? QvFontWeight::normal
                                                            : QvFontWeight::bold);
}

void EditorFontControls::toggleItalic()
{
    BoolSetting &italic = SettingUtils::editorFontItalic();
    italic.setValue(!italic.getValue());
}

void EditorFontControls::toggleUnderline()
{
    BoolSetting &underline = SettingUtils::editorFontUnderline();
    underline.setValue(!underline.getValue());
}

void EditorFontControls::openColorPopup(QWidget *context, std::optional<QPointF> position)
{
    unawaited(EditorColorDialog::show(
        context, QColor::fromRgba(EditorThemeUtils::getEditorFontColor()),
        [](const QColor &c) { EditorThemeUtils::setEditorFontColor(c.rgba()); }, std::nullopt,
        position));
}
