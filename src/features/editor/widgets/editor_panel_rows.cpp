#include "features/editor/widgets/editor_panel_rows.h"

#include "core/extensions/num_unit_extension.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QVBoxLayout>

QWidget *EditorPanelRows::captioned(const QString &caption, QWidget *control, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
    auto *label = new QvText(caption, box);
    label->setFontSize(NumUnitExtension::autoSize(13));
    label->setColorRole(&QvBaseTheme::text66);
    column->addWidget(label);
    control->setParent(box);
    column->addWidget(control);
    return box;
}

QvText *EditorPanelRows::toggleTile(const QString &glyph, QWidget *parent,
                                    std::function<void()> onTap)
{
    auto *tile = new QvText(glyph, parent);
    tile->setFontSize(15);
    tile->setBoxWidth(40);
    tile->setBoxHeight(30);
    tile->setBoxRadius(4);
    tile->setTextAlign(Qt::AlignCenter);
    tile->setOnTap(std::move(onTap));
    setTileOn(tile, false);
    return tile;
}

void EditorPanelRows::setTileOn(QvText *tile, bool on)
{
    const QvBaseTheme colors = QvThemeUtils::getColors(tile);
    tile->setBoxBackground(on ? colors.theme : colors.blockF4);
    tile->setColor(on ? colors.textFF : colors.text66);
    tile->setProperty("on", on);
}
