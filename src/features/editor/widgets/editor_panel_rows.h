#pragma once

#include "core/enums/enum_table.h"
#include "core/setting/bool_setting.h"
#include "core/setting/setting.h"
#include "widgets/qv_item/qv_item_tabs.h"

#include <QString>
#include <functional>

class QWidget;
class QvSwitch;
class QvText;

// Small pieces the editor's settings panels share.
namespace EditorPanelRows {
// A row of a phone settings sheet, 44 high: the name (14) at the left, then the control; with
// fill it takes the rest of the width (sliders, segmented choices), else it keeps its size at
// the right (switches, swatches).
QWidget *sheetRow(const QString &name, QWidget *control, bool fill, QWidget *parent = nullptr);
// A switch over a truth setting: a tap stores the opposite value, and the switch follows the
// setting while it lives (another panel or a reset may change it).
QvSwitch *settingSwitch(BoolSetting &setting, QWidget *parent = nullptr);
// A segmented choice of an enumerated setting's values, each shown by its label; the stored
// value is selected, a choice stores it, and the choice follows the setting.
template <typename E>
QvItemTabs<E> *settingChoice(Setting<E> &setting, QList<E> values, QWidget *parent = nullptr)
{
    auto *tabs = new QvItemTabs<E>(
        std::move(values), [](const E &value) { return enumLabel(value); },
        [&setting](const E &value) { return setting.getValue() == value; },
        [&setting](const E &value) { setting.setValue(value); }, parent);
    tabs->watch(setting.observable());
    return tabs;
}
// A square toggle tile ("B", "I", "U"): filled in the theme colour while on.
QvText *toggleTile(const QString &glyph, QWidget *parent, std::function<void()> onTap);
void setTileOn(QvText *tile, bool on);
} // namespace EditorPanelRows
