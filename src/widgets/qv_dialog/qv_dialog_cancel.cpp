#include "widgets/qv_dialog/qv_dialog_cancel.h"

#include "widgets/qv_theme/qv_theme_utils.h"

QvDialogCancel::QvDialogCancel(std::function<void()> onTap, QWidget *parent)
    : QvText(QStringLiteral("取消"), parent)
{
    setFontSize(14);
    setFontWeight(QFont::Bold);
    setColorRole(&QvBaseTheme::text33);
    setTextAlign(Qt::AlignHCenter);
    setBoxHeight(46);
    setBoxAlignment(Qt::AlignCenter);
    setBoxRadius(5);
    setPressedBoxBackground(QvThemeUtils::getColors(nullptr).hoverF4);
    setOnTap(std::move(onTap));
}
