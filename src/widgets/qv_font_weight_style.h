#pragma once

#include "core/enums/qv_font_weight.h"
#include "widgets/qv_geometry.h"

#include <QColor>
#include <QFont>
#include <QList>

#include <optional>

// The parts of a text style the stroke-weight setting "qvFontWeight" adjusts.
struct QvTextWeightStyle
{
    std::optional<QColor> colour;
    std::optional<qreal> fontSize;
    QFont::Weight weight = QFont::Normal;
    QList<QvShadow> shadows;
    // The stroke thinned by an inner blur of this sigma (0: none).
    qreal innerBlurSigma = 0;
};

// slightlyThin thins the strokes with an inner blur of sigma 0.01 x the font size (14 when the
// style has none) in the style's colour (black when it has none); normal changes nothing;
// slightlyBold adds one shadow in the text colour at (0.4, 0.1) without blur; bold sets weight
// 700.
QvTextWeightStyle applyQvFontWeight(QvTextWeightStyle style, QvFontWeight weight);
