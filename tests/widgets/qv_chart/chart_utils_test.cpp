#include "support/test_utils.h"
#include "widgets/qv_chart/chart_utils.h"

#include <gtest/gtest.h>

namespace {

QList<QvSpot> values(std::initializer_list<qint64> list)
{
    QList<QvSpot> spots;
    for (qint64 value : list)
        spots.append({QStringLiteral("x"), value});
    return spots;
}

QList<QvSpot> labelled(int n)
{
    QList<QvSpot> spots;
    for (int i = 0; i < n; ++i)
        spots.append({QStringLiteral("d%1").arg(i), i});
    return spots;
}

} // namespace

TEST(ChartUtils, AxisTopByRankWithSevenAndNineRaised)
{
    const struct
    {
        QList<QvSpot> spots;
        double top;
    } cases[] = {
        {values({523}), 600.01},    {values({12, 680, 3}), 800.01}, {values({90}), 100.01},
        {values({100}), 100.01},    {values({70}), 80.01},          {values({5}), 5.01},
        {values({4}), 4.01},        {values({0, 0}), 4.01},         {{}, 4.01},
        {values({-5, -300}), 4.01}, {values({1200}), 2000.01},
    };
    for (const auto &row : cases) {
        EXPECT_DOUBLE_EQ(QvChartUtils::getYAxisMax(row.spots), row.top)
            << (row.spots.isEmpty() ? -1 : row.spots.first().value);
    }
    EXPECT_DOUBLE_EQ(QvChartUtils::getYMax(values({-5, -300})), 0);
    EXPECT_DOUBLE_EQ(QvChartUtils::getYMax(values({3, 9, 4})), 9);
}

TEST(ChartUtils, CategoryLabelsAreThinnedByPointCount)
{
    const struct
    {
        int points;
        QList<int> shown;
    } cases[] = {
        {0, {}},
        {7, {0, 1, 2, 3, 4, 5, 6}},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {11, {0, 4, 8}},
        {30, {0, 4, 8, 12, 16, 20, 24, 28}},
        {50, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48}},
        {100, {0, 12, 24, 36, 48, 60, 72, 84, 96}},
    };
    for (const auto &row : cases) {
        const QList<QvSpot> spots = labelled(row.points);
        QList<int> shown;
        for (int i = 0; i < row.points; ++i) {
            const QString label = QvChartUtils::getXAxisLabel(spots, i);
            if (!label.isEmpty()) {
                EXPECT_EQ(label, QStringLiteral("d%1").arg(i));
                shown.append(i);
            }
        }
        EXPECT_EQ(shown, row.shown) << row.points;
    }
    EXPECT_EQ(QvChartUtils::getXAxisLabel({}, 0), QString());
    // A fractional position is cut to its point.
    EXPECT_EQ(QvChartUtils::getXAxisLabel(labelled(7), 2.9), QStringLiteral("d2"));
}

TEST(ChartUtils, PaletteWrapsBothWays)
{
    const struct
    {
        int index;
        QRgb colour;
    } cases[] = {
        {0, 0xFF4481FC},  {1, 0xFF62DAAB},  {5, 0xFF5ECEFA},   {10, 0xFFC4CCD3},
        {11, 0xFF4481FC}, {-1, 0xFFC4CCD3}, {-11, 0xFF4481FC}, {23, 0xFF62DAAB},
    };
    for (const auto &row : cases)
        EXPECT_EQ(QvChartUtils::getColor(row.index).rgba(), row.colour) << row.index;
}

TEST(ChartUtils, ValueAxisStepsAreRoundWholeNumbers)
{
    const struct
    {
        double top;
        double plotHeight;
        qint64 step;
    } cases[] = {
        {600.01, 162, 200}, // not 150.0025
        {4.01, 162, 1},     {100.01, 168, 50},   {800.01, 162, 200},
        {80.01, 162, 20},   {2000.01, 162, 500}, {5.01, 400, 1},
    };
    for (const auto &row : cases)
        EXPECT_EQ(QvChartUtils::getYAxisInterval(row.top, row.plotHeight), row.step) << row.top;
}

TEST(ChartUtils, PointText)
{
    EXPECT_EQ(QvChartUtils::spotText({QStringLiteral("03/12"), 120}, QStringLiteral("字")),
              QString::fromUtf8("03/12 120字"));
    EXPECT_EQ(QvChartUtils::spotText({QString::fromUtf8("长夜"), 0}, QStringLiteral("章")),
              QString::fromUtf8("长夜 0章"));
}
