#pragma once

// For the whole-application tests, only while QV_REPORT_UI_EVENTS is set: reports once each,
// when it is first painted, where a control of the shared widget layer shows, so that a test
// can reach any dialog or menu with real input:
//   "dialog button <text> at <x> <y>"            a standard dialog's footer button;
//   "menu <title> at <x> <y>"                     a row of a list popup (menus, drop-downs);
//   "text field <hint> at <x> <y>"                a text field, named by its hint;
//   "file dialog <title> name field at <x> <y>"   the toolkit's file dialog: its file-name field
//   "file dialog <title> accept button at <x> <y>"   and its open or save button;
// and every toast as "toast <text>".
namespace UiReport {
// Installs the watch on the application; does nothing while diagnostics are off.
void watchControls();
} // namespace UiReport
