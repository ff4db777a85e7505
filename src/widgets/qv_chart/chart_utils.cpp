#include "widgets/qv_chart/chart_utils.h"

#include "core/utils/number_utils.h"

#include <algorithm>
#include <cmath>

double QvChartUtils::getYMax(const QList<QvSpot> &spots)
{
    double max = 0;
    for (const QvSpot &spot : spots)
        max = std::max(max, static_cast<double>(spot.value));
    return max;
}

double QvChartUtils::getYAxisMax(const QList<QvSpot> &spots)
{
    const double max = getYMax(spots);
    const double rank = NumberUtils::getRank(max);
    double count = std::ceil(max / rank);
    if (count == 7)
        count = 8;
    else if (count == 9)
        count = 10;
    const double top = count * rank;
    return (top > 4 ? top : 4) + 0.01;
}

QString QvChartUtils::getXAxisLabel(const QList<QvSpot> &spots, double x)
{
    const qsizetype n = spots.size();
    const auto i = static_cast<qsizetype>(x);
    if (n == 0 || i < 0 || i >= n)
        return {};
    if (n <= 10)
        return spots[i].label;
    const qsizetype every = n <= 50 ? 4 : 12;
    return i % every == 0 ? spots[i].label : QString();
}

QColor QvChartUtils::getColor(int index)
{
    const int size = static_cast<int>(kPalette.size());
    return QColor::fromRgba(kPalette[static_cast<size_t>(((index % size) + size) % size)]);
}

qint64 QvChartUtils::getYAxisInterval(double axisMax, double plotHeight)
{
    const double lines = std::max(1.0, std::floor(plotHeight / 40));
    // The top's 0.01 is left out, so a top of 80.01 steps by 20, not 50.
    const double wanted = std::max(1.0, std::floor(axisMax) / lines);
    double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            if (factor * power >= wanted)
                return static_cast<qint64>(factor * power);
        }
        power *= 10;
    }
}

QString QvChartUtils::spotText(const QvSpot &spot, const QString &unit)
{
    return spot.label + QLatin1Char(' ') + QString::number(spot.value) + unit;
}
