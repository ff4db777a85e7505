#include "widgets/qv_item/qv_item_button.h"

#include "widgets/qv_theme/qv_theme_utils.h"

QvItemButton::QvItemButton(std::function<void()> onTap, QWidget *parent)
    : QvText(QStringLiteral("复制"), parent)
{
    setFontSize(11);
    setColorRole(&QvBaseTheme::text99);
    setBoxPadding(QMarginsF(10, 3, 10, 3));
    setBoxMargin(QMarginsF(10, 0, 10, 0));
    setBoxRadius(20);
    auto applyBorder = [this] {
        setBoxBorder(QvBorder{QvThemeUtils::getColors(this).borderCC, 1});
    };
    applyBorder();
    QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, applyBorder);
    setOnTap(std::move(onTap));
}
