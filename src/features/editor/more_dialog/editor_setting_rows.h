#pragma once

#include "core/utils/observable.h"

#include <QString>
#include <functional>

class QWidget;

// The settings rows that the desktop "更多设置" panel and the phone settings page share: each
// shows a persisted setting, stores a change at once and follows the setting live.
namespace EditorSettingRows {

// "zero" -> "缩进0字符", "two" -> "缩进2字符", "not" -> "不处理缩进"; anything else "".
QString paragraphIndentLabel(const QString &value);
// The list sheet "段首缩进": one row per value, ticked while it is the setting's value; a tap
// stores it and closes the sheet.
void showParagraphIndentDialog();
// The blank-line choice of layout tidying; the tidying module installs its sheet.
void setParagraphLineDialog(std::function<void()> show);

QWidget *paragraphIndentRow(bool compact);
QWidget *paragraphLineRow(bool compact);
// A row with a switch over a truth setting.
QWidget *switchRow(const QString &name, const Observable<bool> &value,
                   std::function<void(bool)> store, bool compact);
QWidget *clearExtraSpaceRow(bool compact);
QWidget *twinSymbolRow(bool compact);
QWidget *onlyTextModeRow(bool compact);
QWidget *quickScrollRow(bool compact);
QWidget *topBottomButtonsRow(bool compact);
QWidget *openMoveToBottomRow(bool compact);

} // namespace EditorSettingRows
