#pragma once

#include "core/enums/qv_font_weight.h"
#include "widgets/qv_geometry.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextCharFormat>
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
// The same with the stored setting "qvFontWeight", read at each call.
QvTextWeightStyle applyQvFontWeight(QvTextWeightStyle style);

namespace FontWeightUtils {
// The last pass every drawn text style goes through; it changes nothing on this platform.
inline QvTextWeightStyle applySytOptimization(QvTextWeightStyle style)
{
    return style;
}
} // namespace FontWeightUtils

// What Qt draws for a weighted style. Qt's text engines have no inner blur mask and a
// QTextEdit draws no glyph shadows, so: an inner blur (slightlyThin) becomes the next lighter
// weight (50 below), which shaves the strokes alike; a hard shadow offset by less than half a
// pixel (slightlyBold) becomes an outline of that width in the shadow's colour, which
// thickens the strokes the same way; the weight (bold 700) is kept.
QFont::Weight drawnFontWeight(const QvTextWeightStyle &style);
// The outline width standing in for the style's hard shadows (0 without any).
qreal drawnOutlineWidth(const QvTextWeightStyle &style);
// The character format a text document applies for the style: weight and outline as above.
QTextCharFormat weightCharFormat(const QvTextWeightStyle &style);
