#include "features/editor/modules/font/editor_font_controls.h"

#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/widgets/editor_color_dialog.h"
#include "features/editor/widgets/editor_panel_rows.h"
#include "widgets/qv_text.h"

QvText *EditorFontControls::boldTile(QWidget *parent)
{
    QvText *tile = EditorPanelRows::toggleTile(QStringLiteral("B"), parent, [] {
        Setting<QvFontWeight> &weight = SettingUtils::qvFontWeight();
        weight.setValue(weight.getValue() == QvFontWeight::bold ? QvFontWeight::normal
                                                                : QvFontWeight::bold);
    });
    tile->setFontWeight(QFont::Bold);
    return tile;
}

namespace {
// A tile that flips a truth setting.
QvText *flipTile(const QString &glyph, BoolSetting &setting, QWidget *parent)
{
    return EditorPanelRows::toggleTile(glyph, parent,
                                       [&setting] { setting.setValue(!setting.getValue()); });
}
} // namespace

QvText *EditorFontControls::italicTile(QWidget *parent)
{
    QvText *tile = flipTile(QStringLiteral("I"), SettingUtils::editorFontItalic(), parent);
    tile->setItalic(true);
    return tile;
}

QvText *EditorFontControls::underlineTile(QWidget *parent)
{
    QvText *tile = flipTile(QStringLiteral("U"), SettingUtils::editorFontUnderline(), parent);
    tile->setUnderline(true);
    return tile;
}

void EditorFontControls::openColorPopup(QWidget *context, std::optional<QPointF> position)
{
    unawaited(EditorColorDialog::show(
        context, QColor::fromRgba(EditorThemeUtils::getEditorFontColor()),
        [](const QColor &c) { EditorThemeUtils::setEditorFontColor(c.rgba()); }, std::nullopt,
        position));
}
