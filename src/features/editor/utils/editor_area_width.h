#pragma once

#include <QtGlobal>
#include <algorithm>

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

// The side panels as shown in a working row this wide. They keep their stored widths while the
// centre keeps room to write in (kMinCentre, or half the row in a narrower window); past that
// both give way in proportion, so a narrow window still shows the chapter. The stored widths
// are not touched: a wider window shows them again. A hidden panel is passed as 0.
inline constexpr int kMinCentre = 320;
inline constexpr int kLines = 2;
struct PanelWidths
{
    int left;
    int right;
    bool operator==(const PanelWidths &) const = default;
};
inline PanelWidths shownPanels(int rowWidth, int left, int right)
{
    const int centre = std::min(kMinCentre, rowWidth / 2);
    const int room = std::max(0, rowWidth - kLines - centre);
    const int wanted = left + right;
    if (wanted <= room)
        return {left, right};
    const int shownLeft = int(qint64(left) * room / wanted);
    return {shownLeft, room - shownLeft};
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
