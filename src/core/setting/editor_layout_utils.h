#pragma once

#include "core/enums/editor_title_bar_type.h"
#include "core/enums/layout_title_align.h"

#include <QString>
#include <Qt>

// The editor's page layout as numbers, in one place: what the layout settings mean where the
// chapter tab, the ruled lines and the reader apply them. The pure forms take every input;
// the current* forms read the settings and the window size.
//
// Sizes handed to QvTextField are the logical sizes of the settings: the field itself applies
// the platform size factor (0.95) to the font size and, again, to the line-height factor.
// lineHeightPx() gives the height the field really draws, for the views that must match it.
class EditorLayoutUtils
{
public:
    EditorLayoutUtils() = delete;

    static constexpr double sizeFactor = 0.95;

    // Letter spacing of title and body: setting / 5 - 1 (8 -> 0.6, 0 -> -1).
    static double letterSpacing(qint64 fontSpacing);
    // Body line height as a multiple of the font size: setting / 25 + 1 (18 -> 1.72).
    static double lineHeightFactor(qint64 rowSpacing);
    // The line height the text field draws in logical pixels:
    // (size x 0.95) x (factor x 0.95).
    static double lineHeightPx(double fontSize, qint64 rowSpacing);
    // The title's size: the body size x 1.2 x 0.83 (16 -> 15.936).
    static double titleFontSize(double fontSize);

    // Right margin: percent / 100 x window width x 0.5; the left one is 1.2 times that.
    static double rightMargin(qint64 percent, double windowWidth);
    static double leftMargin(qint64 percent, double windowWidth);

    // Space kept below the text: fraction x (window height - 40 - 26 - the title bar's
    // height), the title bar being 52 high in the style labelAndIcon and 40 in the others.
    static double bottomSpace(double fraction, double windowHeight, EditorTitleBarType type);

    // The title's alignment; hide keeps the title out of the page.
    static Qt::Alignment titleAlignment(LayoutTitleAlign align);
    static bool isTitleVisible(LayoutTitleAlign align) { return align != LayoutTitleAlign::hide; }

    // The label beside the bottom-space slider: the value x 100 cut to an integer and "%"
    // (0.289999 -> "28%").
    static QString bottomSpaceLabel(double fraction);

    // The same, from the stored settings and the current window.
    static double currentLetterSpacing();
    static double currentLineHeightFactor();
    static double currentLineHeightPx();
    static double currentTitleFontSize();
    static double currentRightMargin();
    static double currentLeftMargin();
    static double currentBottomSpace();
    static LayoutTitleAlign currentTitleAlign();
};
