#include "widgets/qv_font_weight_style.h"

QvTextWeightStyle applyQvFontWeight(QvTextWeightStyle style, QvFontWeight weight)
{
    switch (weight) {
    case QvFontWeight::slightlyThin:
        style.colour = style.colour.value_or(QColor(Qt::black));
        style.innerBlurSigma = 0.01 * style.fontSize.value_or(14);
        break;
    case QvFontWeight::normal:
        break;
    case QvFontWeight::slightlyBold:
        style.shadows.append(
            QvShadow{style.colour.value_or(QColor(Qt::black)), QPointF(0.4, 0.1), 0});
        break;
    case QvFontWeight::bold:
        style.weight = QFont::Bold;
        break;
    }
    return style;
}
