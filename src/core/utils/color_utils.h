#pragma once

#include <QColor>
#include <QString>

// Colours as 32-bit ARGB integers (the form settings store) and as hexadecimal text.
namespace IntColorComponents {
// Alpha, red, green and blue, each channel x 255 to the nearest integer, from the high byte down.
quint32 getValue(const QColor &color);
int intAlpha(const QColor &color);
int intRed(const QColor &color);
int intGreen(const QColor &color);
int intBlue(const QColor &color);
} // namespace IntColorComponents

namespace ColorUtils {
// Every "#" removed; eight digits are AARRGGBB, six RRGGBB (opaque), any other length gives
// white. Throws std::invalid_argument when a digit is not hexadecimal.
QColor hexToColor(const QString &text);
// "RRGGBB" in upper case, without "#" and without alpha.
QString colorToHex(const QColor &color);
} // namespace ColorUtils
