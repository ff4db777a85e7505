#include "features/editor/widgets/editor_panel_rows.h"

#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>

QWidget *EditorPanelRows::sheetRow(const QString &name, QWidget *control, bool fill,
                                   QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setFixedHeight(44);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(12);
    auto *caption = new QvText(name, row);
    caption->setObjectName(QStringLiteral("sheetRowName"));
    caption->setFontSize(14);
    caption->setMaxLines(1);
    caption->setColorRole(&QvBaseTheme::text66);
    layout->addWidget(caption, 0, Qt::AlignVCenter);
    if (!fill)
        layout->addStretch(1);
    layout->addWidget(control, fill ? 1 : 0, Qt::AlignVCenter);
    return row;
}

QvSwitch *EditorPanelRows::settingSwitch(BoolSetting &setting, QWidget *parent)
{
    auto *control = new QvSwitch(
        setting.getValue(), [&setting](bool on) { setting.setValue(on); }, parent);
    setting.observable().watch(control,
                               [control, &setting] { control->setValue(setting.getValue()); });
    return control;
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
