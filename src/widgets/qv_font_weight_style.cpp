#include "widgets/qv_font_weight_style.h"

#include "core/setting/setting_utils.h"

#include <QPen>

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
        style.shadows = {QvShadow{style.colour.value_or(QColor(Qt::black)), QPointF(0.4, 0.1), 0}};
        break;
    case QvFontWeight::bold:
        style.weight = QFont::Bold;
        break;
    }
    return FontWeightUtils::applySytOptimization(style);
}

QvTextWeightStyle applyQvFontWeight(QvTextWeightStyle style)
{
    return applyQvFontWeight(std::move(style), SettingUtils::qvFontWeight().getValue());
}

QFont::Weight drawnFontWeight(const QvTextWeightStyle &style)
{
    if (style.innerBlurSigma > 0)
        return QFont::Weight(qMax(100, int(style.weight) - 50));
    return style.weight;
}

qreal drawnOutlineWidth(const QvTextWeightStyle &style)
{
    qreal width = 0;
    for (const QvShadow &shadow : style.shadows) {
        if (shadow.blurRadius == 0)
            width = qMax(width, qMax(qAbs(shadow.offset.x()), qAbs(shadow.offset.y())));
    }
    return width;
}

QTextCharFormat weightCharFormat(const QvTextWeightStyle &style)
{
    QTextCharFormat format;
    format.setFontWeight(drawnFontWeight(style));
    const qreal outline = drawnOutlineWidth(style);
    if (outline > 0)
        format.setTextOutline(QPen(style.shadows.first().colour, outline));
    else
        format.setTextOutline(QPen(Qt::NoPen));
    return format;
}
