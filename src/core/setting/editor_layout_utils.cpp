#include "core/setting/editor_layout_utils.h"

#include "core/setting/setting_editor_layout_bottom_safe_distance.h"
#include "core/setting/setting_editor_layout_horizontal_padding.h"
#include "core/setting/setting_editor_title_bar_type.h"
#include "core/setting/setting_utils.h"
#include "core/utils/screen_utils.h"

#include <algorithm>
#include <cmath>

double EditorLayoutUtils::letterSpacing(qint64 fontSpacing)
{
    return fontSpacing / 5.0 - 1;
}

double EditorLayoutUtils::lineHeightFactor(qint64 rowSpacing)
{
    return rowSpacing / 25.0 + 1;
}

double EditorLayoutUtils::lineHeightPx(double fontSize, qint64 rowSpacing)
{
    return fontSize * sizeFactor * lineHeightFactor(rowSpacing) * sizeFactor;
}

double EditorLayoutUtils::titleFontSize(double fontSize)
{
    return fontSize * 1.2 * 0.83;
}

double EditorLayoutUtils::rightMargin(qint64 percent, double windowWidth)
{
    return percent / 100.0 * windowWidth * 0.5;
}

double EditorLayoutUtils::leftMargin(qint64 percent, double windowWidth)
{
    return rightMargin(percent, windowWidth) * 1.2;
}

double EditorLayoutUtils::bottomSpace(double fraction, double windowHeight, EditorTitleBarType type)
{
    // The window less 40, 26 and the title bar, which is 52 high with icons and labels and 40
    // in the other two styles.
    const double titleBar = type == EditorTitleBarType::labelAndIcon ? 52 : 40;
    const double usable = windowHeight - 40 - 26 - titleBar;
    // A window shorter than the bars (a test widget without a size, a window being shrunk)
    // has no room below the text, never a negative margin.
    return fraction * std::max(0.0, usable);
}

Qt::Alignment EditorLayoutUtils::titleAlignment(LayoutTitleAlign align)
{
    switch (align) {
    case LayoutTitleAlign::left:
        return Qt::AlignLeading;
    case LayoutTitleAlign::right:
        return Qt::AlignTrailing;
    case LayoutTitleAlign::center:
    case LayoutTitleAlign::hide:
        break;
    }
    return Qt::AlignHCenter;
}

QString EditorLayoutUtils::bottomSpaceLabel(double fraction)
{
    // A small allowance keeps 0.29 (0.28999999... in binary) at 29 % while 0.289999 stays 28 %.
    return QString::number(static_cast<int>(std::floor(fraction * 100 + 1e-9))) + u'%';
}

double EditorLayoutUtils::currentLetterSpacing()
{
    return letterSpacing(SettingUtils::editorLayoutFontSpacing().getValue());
}

double EditorLayoutUtils::currentLineHeightFactor()
{
    return lineHeightFactor(SettingUtils::editorLayoutRowSpacing().getValue());
}

double EditorLayoutUtils::currentLineHeightPx()
{
    return lineHeightPx(SettingUtils::editorFontSize().getValue(),
                        SettingUtils::editorLayoutRowSpacing().getValue());
}

double EditorLayoutUtils::currentTitleFontSize()
{
    return titleFontSize(SettingUtils::editorFontSize().getValue());
}

double EditorLayoutUtils::currentRightMargin()
{
    return rightMargin(SettingEditorLayoutHorizontalPadding::getValue(), ScreenUtils::getWidth());
}

double EditorLayoutUtils::currentLeftMargin()
{
    return leftMargin(SettingEditorLayoutHorizontalPadding::getValue(), ScreenUtils::getWidth());
}

double EditorLayoutUtils::currentBottomSpace()
{
    return bottomSpace(SettingEditorLayoutBottomSafeDistance::setting().getValue(),
                       ScreenUtils::getHeight(), SettingEditorTitleBarType::getValue());
}

LayoutTitleAlign EditorLayoutUtils::currentTitleAlign()
{
    return SettingUtils::editorLayoutTitleAlign().getValue();
}
