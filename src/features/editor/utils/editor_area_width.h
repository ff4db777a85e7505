#pragma once

#include <QtGlobal>

// The sizes of the editor window's resizable parts, as pure rules.
namespace EditorAreaWidth {

inline constexpr qreal kMin = 150;
inline constexpr qreal kMax = 500;
inline constexpr qreal kDefault = 210;
// A handle is 7 wide; it covers the panel's last 2 px, the line and 4 px of the centre.
inline constexpr int kHandleWidth = 7;
inline constexpr int kHandleOverlap = 2;

// The width after a drag by delta (right-panel callers pass the negated movement).
inline qreal dragged(qreal old, qreal delta)
{
    return qBound(kMin, old + delta, kMax);
}

// A tab's title box: at least/at most this wide, by the window's width (600 is still narrow).
struct TitleBox
{
    int min;
    int max;
};
inline TitleBox tabTitleBox(int windowWidth)
{
    return windowWidth > 600 ? TitleBox{130, 160} : TitleBox{80, 130};
}

} // namespace EditorAreaWidth
