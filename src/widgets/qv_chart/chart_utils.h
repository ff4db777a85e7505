#pragma once

#include "core/database/tb_stat/qv_spot.h"

#include <QColor>
#include <QList>
#include <QString>
#include <array>

// The rules the three charts share: the top of the value axis, which category labels show,
// the palette and the texts of a point.
class QvChartUtils
{
public:
    QvChartUtils() = delete;

    static constexpr std::array<QRgb, 11> kPalette{
        0xFF4481FC, 0xFF62DAAB, 0xFFFE5A5A, 0xFFFFB81E, 0xFF5D7092, 0xFF5ECEFA,
        0xFFCA8622, 0xFFBDA29A, 0xFF6E7074, 0xFF546570, 0xFFC4CCD3,
    };
    // The fixed colours of the axis charts, the same in both themes.
    static constexpr QRgb kGridColor = 0xFFE0E0E0;
    static constexpr QRgb kLineColor = 0xFF4481FC;
    static constexpr QRgb kTooltipColor = 0xCC000000;
    static inline const QString kUnit = QStringLiteral("字");

    // The largest value, never below 0.
    static double getYMax(const QList<QvSpot> &spots);
    // The top of the value axis: the largest value rounded up at its rank (7 and 9 of a rank
    // become 8 and 10), at least 4, plus 0.01 so the top grid line is not on the data.
    static double getYAxisMax(const QList<QvSpot> &spots);
    // The category label at position x: all of up to 10 points, every 4th up to 50, every 12th
    // beyond; "" for the others and for an empty list.
    static QString getXAxisLabel(const QList<QvSpot> &spots, double x);
    // The palette colour at index modulo 11, also for negative indexes.
    static QColor getColor(int index);

    // The step of the value-axis labels and grid lines: a round number (1, 2 or 5 times a power
    // of ten, never below 1) giving at most one line per 40 pixels of plot height, so that the
    // labels are whole numbers counted from 0.
    static qint64 getYAxisInterval(double axisMax, double plotHeight);

    // A point's tooltip and legend text: "03/12 120字".
    static QString spotText(const QvSpot &spot, const QString &unit);
};
