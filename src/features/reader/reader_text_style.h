#pragma once

#include "widgets/qv_font_weight_style.h"

#include <QColor>
#include <QFont>
#include <QString>

// The style the reader both measures and paints its pages in. Every line is exactly
// fontSize x lineHeight high, whatever the font's own metrics say.
struct ReaderTextStyle
{
    QColor colour;
    qreal fontSize = 16;
    qreal lineHeight = 1;
    QString family;
    QString fallbackFamily;
    // What the stroke-weight setting made of the style (weight, shadows).
    QvTextWeightStyle weight;

    qreal linePixels() const { return fontSize * lineHeight; }
    QFont font() const;
};
