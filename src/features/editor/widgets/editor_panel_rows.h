#pragma once

#include <QString>

#include <functional>

class QWidget;
class QvText;

// Small pieces the editor's settings panels share.
namespace EditorPanelRows {
// A caption (13 x the size factor) above its control, as the desktop panels lay out a row.
QWidget *captioned(const QString &caption, QWidget *control, QWidget *parent);
// A square toggle tile ("B", "I", "U"): filled in the theme colour while on.
QvText *toggleTile(const QString &glyph, QWidget *parent, std::function<void()> onTap);
void setTileOn(QvText *tile, bool on);
} // namespace EditorPanelRows
