#pragma once

#include <QColor>
#include <QString>

class QvText;

// The looks of the statistics dialog's titles and period link.
namespace StatTexts {
inline constexpr qreal kTitleSize = 15 * 0.95;
inline constexpr qreal kLinkSize = 14 * 0.95;
inline constexpr QRgb kLinkColor = 0xFF4481FC;
// A chart title: bold, the dark text colour, 14 in from the left and 10 above and below.
QvText *chartTitle(const QString &text);
} // namespace StatTexts
