#pragma once

#include <QPointF>
#include <optional>

class QWidget;
class QvText;

// The handlers both font panels share, so the desktop panel and the phone sheet can never
// disagree on what a tap writes.
namespace EditorFontControls {
// The toggle tiles "B", "I" and "U" (drawn bold, italic, underlined). Bold on gives "normal",
// any other weight "bold"; italic and underline flip their settings.
QvText *boldTile(QWidget *parent);
QvText *italicTile(QWidget *parent);
QvText *underlineTile(QWidget *parent);
// The colour popup over the current text colour; every reported colour is stored at once.
// Without a position it opens at the top, as in the phone layout.
void openColorPopup(QWidget *context, std::optional<QPointF> position = std::nullopt);
} // namespace EditorFontControls
