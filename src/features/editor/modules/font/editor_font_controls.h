#pragma once

#include <QPointF>

#include <optional>

class QWidget;

// The handlers both font panels share, so the desktop panel and the phone sheet can never
// disagree on what a tap writes.
namespace EditorFontControls {
// Bold on gives "normal"; any other weight gives "bold".
void toggleBold();
void toggleItalic();
void toggleUnderline();
// The colour popup over the current text colour; every reported colour is stored at once.
// Without a position it opens at the top, as in the phone layout.
void openColorPopup(QWidget *context, std::optional<QPointF> position = std::nullopt);
} // namespace EditorFontControls
