#pragma once

#include "core/setting/bool_setting.h"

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
// A square toggle tile ("B", "I", "U"): filled in the theme colour while on.
QvText *toggleTile(const QString &glyph, QWidget *parent, std::function<void()> onTap);
void setTileOn(QvText *tile, bool on);
} // namespace EditorPanelRows
