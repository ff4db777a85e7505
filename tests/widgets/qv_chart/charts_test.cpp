#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "support/test_utils.h"
#include "widgets/qv_chart/qv_bar_chart.h"
#include "widgets/qv_chart/qv_line_chart.h"
#include "widgets/qv_chart/qv_pie_chart.h"
#include "widgets/qv_container.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QTest>
#include <QVBoxLayout>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace {

QList<QvSpot> days(std::initializer_list<qint64> values)
{
    QList<QvSpot> spots;
    int day = 1;
    for (qint64 value : values)
        spots.append({QStringLiteral("03/%1").arg(day++, 2, 10, QLatin1Char('0')), value});
    return spots;
}

template <typename W> void showAt(W &widget, int width, int height)
{
    widget.resize(width, height);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

QPoint at(QPointF point)
{
    return point.toPoint();
}

class ChartsTest : public ::testing::Test
{
protected:
    void SetUp() override { await(KvStore::init()); }
};

} // namespace

TEST_F(ChartsTest, LineChartBoxAxisAndMapping)
{
    QvLineChart chart(days({120, 523, 0, 80, 300, 10, 60}));
    showAt(chart, 600, 250);
    EXPECT_EQ(chart.height(), 250);
    EXPECT_EQ(chart.chartRect(), QRectF(10, 36, 600 - 10 - 22, 250 - 36));
    EXPECT_EQ(chart.plotRect(), QRectF(10 + 30, 36 + 20, 600 - 10 - 22 - 30, 250 - 36 - 20 - 32));
    EXPECT_DOUBLE_EQ(chart.axisMax(), 600.01);
    EXPECT_DOUBLE_EQ(chart.valueAxis()->min(), 0);
    EXPECT_DOUBLE_EQ(chart.valueAxis()->max(), 600.01);
    EXPECT_DOUBLE_EQ(chart.valueAxis()->tickInterval(), 200);
    EXPECT_DOUBLE_EQ(chart.valueAxis()->tickAnchor(), 0);
    EXPECT_EQ(chart.valueAxis()->labelFormat(), QStringLiteral("%.0f"));
    // Our overlays and hit tests sit where QtCharts draws the points.
    QAbstractSeries *series = chart.chart()->series().last();
    for (int i = 0; i < 7; ++i) {
        const QPointF drawn = chart.chart()->mapToPosition(
            QPointF(i, static_cast<qreal>(chart.spots()[i].value)), series);
        EXPECT_NEAR(drawn.x(), chart.spotPosition(i).x(), 0.5) << i;
        EXPECT_NEAR(drawn.y(), chart.spotPosition(i).y(), 0.5) << i;
    }
}

TEST_F(ChartsTest, ValueAxisFollowsDataOfVeryDifferentSizes)
{
    QvBarChart chart(days({3, 4}));
    showAt(chart, 600, 250);
    // Each change keeps the tick count small on the way (QtCharts would otherwise build a
    // label for every step of 1 up to 400000).
    chart.setSpots(days({314876, 200000}));
    EXPECT_DOUBLE_EQ(chart.valueAxis()->max(), 400000.01);
    EXPECT_DOUBLE_EQ(chart.valueAxis()->tickInterval(), 100000);
    // The widest label fits left of the plot.
    EXPECT_GE(
        chart.plotRect().left() - chart.chartRect().left(),
        QFontMetricsF(chart.valueAxis()->labelsFont()).horizontalAdvance(QStringLiteral("400000")));
    chart.setSpots(days({3, 4}));
    EXPECT_DOUBLE_EQ(chart.valueAxis()->tickInterval(), 1);
    EXPECT_DOUBLE_EQ(chart.plotRect().left(), 10 + 30);
}

TEST_F(ChartsTest, LineChartTouchFindsTheNearestPointAndKeepsIt)
{
    QvLineChart chart(days({120, 523, 0, 80, 300, 10, 60}));
    showAt(chart, 600, 250);
    QWidget *surface = chart.viewport();
    EXPECT_TRUE(chart.showingTooltips.get().isEmpty());

    QTest::mousePress(surface, Qt::LeftButton, {}, at(chart.spotPosition(3) + QPointF(8, -40)));
    EXPECT_EQ(chart.showingTooltips.get(), (QList<QList<int>>{{3}}));
    // Nearer to 4 than to 3, at any height.
    const qreal between = chart.spotPosition(3).x() * 0.4 + chart.spotPosition(4).x() * 0.6;
    QTest::mouseMove(surface, QPoint(qRound(between), 230));
    EXPECT_EQ(chart.showingTooltips.get(), (QList<QList<int>>{{4}}));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(qRound(between), 230));
    // A move without a button, and the pointer leaving, change nothing.
    QTest::mouseMove(surface, at(chart.spotPosition(6)));
    EXPECT_EQ(chart.showingTooltips.get(), (QList<QList<int>>{{4}}));

    // The tooltip of the last point stays inside the chart.
    QTest::mouseClick(surface, Qt::LeftButton, {}, at(chart.spotPosition(6)));
    ASSERT_EQ(chart.showingTooltips.get(), (QList<QList<int>>{{6}}));
    EXPECT_LE(chart.tooltipRect({6}).right(), chart.chartRect().right());
    QTest::mouseClick(surface, Qt::LeftButton, {}, at(chart.spotPosition(0)));
    EXPECT_GE(chart.tooltipRect({0}).left(), chart.chartRect().left());
    // Above the plot's box, reaching 5 into it (a margin of -5), whatever the point's value.
    EXPECT_NEAR(chart.tooltipRect({0}).bottom(), chart.plotRect().top() + 5, 0.01);
    EXPECT_NEAR(chart.tooltipRect({2}).bottom(), chart.plotRect().top() + 5, 0.01);
    EXPECT_LT(chart.tooltipRect({2}).top(), chart.plotRect().top());

    // A click in the inset empties the groups.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(4, 120));
    EXPECT_TRUE(chart.showingTooltips.get().isEmpty());
}

TEST_F(ChartsTest, LineChartIgnoresTouchesBeyondItsReach)
{
    QvLineChart chart(days({5, 9}));
    showAt(chart, 600, 250);
    QWidget *surface = chart.viewport();
    const qreal middle = (chart.spotPosition(0).x() + chart.spotPosition(1).x()) / 2;
    ASSERT_GT(middle - chart.spotPosition(0).x(), 100);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(qRound(middle), 150));
    EXPECT_TRUE(chart.showingTooltips.get().isEmpty());
    QTest::mouseClick(surface, Qt::LeftButton, {}, at(chart.spotPosition(1) - QPointF(99, 0)));
    EXPECT_EQ(chart.showingTooltips.get(), (QList<QList<int>>{{1}}));
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(qRound(middle), 150));
    EXPECT_EQ(chart.showingTooltips.get(), (QList<QList<int>>{{1}}));
}

TEST_F(ChartsTest, CategoryLabelsAreThinnedAndKeepRepeatedTexts)
{
    QList<QvSpot> same;
    for (int i = 0; i < 30; ++i)
        same.append({QStringLiteral("同"), i});
    QvLineChart chart(same);
    const QStringList labels = chart.bottomLabels();
    ASSERT_EQ(labels.size(), 30);
    // A category axis would keep one of the repeated texts; every fourth is painted.
    EXPECT_EQ(labels.count(QStringLiteral("同")), 8);
    EXPECT_EQ(labels[28], QStringLiteral("同"));
    EXPECT_EQ(labels[29], QString());
}

TEST_F(ChartsTest, BarChartReachAndInsetClick)
{
    QvBarChart chart(days({50, 120, 90, 0, 30, 70, 10}));
    showAt(chart, 600, 250);
    QWidget *surface = chart.viewport();
    EXPECT_EQ(chart.touchedIndex.get(), -1);
    EXPECT_EQ(chart.chartRect(), QRectF(10, 50, 600 - 32, 200));
    const QRectF bar = chart.barRect(2);
    EXPECT_DOUBLE_EQ(bar.width(), 20);
    // 9 beside the bar and far above it still reaches it.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(qFloor(bar.right() + 9), 60));
    EXPECT_EQ(chart.touchedIndex.get(), 2);
    // A bar of value 0 is reached as well.
    QTest::mouseClick(surface, Qt::LeftButton, {}, at(chart.barRect(3).center() - QPointF(0, 80)));
    EXPECT_EQ(chart.touchedIndex.get(), 3);
    // 11 beside: no bar, nothing changes.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(qCeil(bar.right() + 11), 150));
    EXPECT_EQ(chart.touchedIndex.get(), 3);
    // A drag moves the touch along.
    QTest::mousePress(surface, Qt::LeftButton, {}, at(chart.barRect(4).center()));
    QTest::mouseMove(surface, at(chart.barRect(5).center()));
    EXPECT_EQ(chart.touchedIndex.get(), 5);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at(chart.barRect(5).center()));
    const QRectF tip = chart.tooltipRect(5);
    EXPECT_NEAR(tip.bottom(), chart.barRect(5).top() - 16, 0.01);
    EXPECT_GE(tip.left(), chart.chartRect().left());
    EXPECT_LE(tip.right(), chart.chartRect().right());
    // The inset above the chart.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(300, 20));
    EXPECT_EQ(chart.touchedIndex.get(), -1);
}

TEST_F(ChartsTest, BarWidthsByPointCount)
{
    const struct
    {
        int points;
        qreal width;
    } cases[] = {{1, 20}, {10, 20}, {11, 10}, {50, 10}, {51, 5}, {100, 5}};
    for (const auto &row : cases) {
        QList<QvSpot> spots;
        for (int i = 0; i < row.points; ++i)
            spots.append({QString::number(i), i});
        QvBarChart chart(spots);
        chart.resize(900, 250);
        EXPECT_DOUBLE_EQ(chart.barWidth(), row.width) << row.points;
    }
}

TEST_F(ChartsTest, BarChartOfNoPointsShowsOneEmptyBarAndLeavesTheListAlone)
{
    const QList<QvSpot> given;
    QvBarChart chart(given, QStringLiteral("章"));
    EXPECT_TRUE(given.isEmpty());
    EXPECT_EQ(chart.spots(), (QList<QvSpot>{{QString(), 0}}));
    EXPECT_EQ(chart.unit(), QStringLiteral("章"));
    EXPECT_DOUBLE_EQ(chart.axisMax(), 4.01);
    QvBarChart words(days({3}));
    EXPECT_EQ(words.unit(), QString::fromUtf8("字"));
}

namespace {
// The pointer position at degrees clockwise from the top, distance from the centre.
QPoint onPie(const QvPieChart &pie, qreal degrees, qreal distance)
{
    const qreal radians = (degrees - 90) * std::numbers::pi / 180;
    return (pie.center() + QPointF(std::cos(radians), std::sin(radians)) * distance).toPoint();
}
} // namespace

TEST_F(ChartsTest, PieSectionUnderThePointerNamesItsPointPastAZeroValue)
{
    QvPieChart pie({{QString::fromUtf8("长夜"), 300},
                    {QString::fromUtf8("空书"), 0},
                    {QString::fromUtf8("短歌"), 100}});
    showAt(pie, 600, 300);
    const QList<QvPieChart::Section> sections = pie.sections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0], (QvPieChart::Section{0, 0, 270}));
    EXPECT_EQ(sections[1], (QvPieChart::Section{2, 270, 90}));

    // The second drawn section is the third point, not the empty second one.
    QTest::mouseMove(&pie, onPie(pie, 315, 60));
    EXPECT_EQ(pie.touchedIndex.get(), 2);
    EXPECT_EQ(pie.badgeText(), QString::fromUtf8("短歌 100字 25.00%"));
    EXPECT_DOUBLE_EQ(pie.radiusOf(2), 100);
    EXPECT_DOUBLE_EQ(pie.radiusOf(0), 90);
    // The badge sits halfway out along the section's middle.
    EXPECT_LT(QLineF(pie.badgeRect().center(), onPie(pie, 315, 50)).length(), 1.5);

    QTest::mouseMove(&pie, onPie(pie, 100, 40));
    EXPECT_EQ(pie.touchedIndex.get(), 0);
    EXPECT_EQ(pie.badgeText(), QString::fromUtf8("长夜 300字 75.00%"));
    // The touched section reaches 100, the others 90.
    QTest::mouseMove(&pie, onPie(pie, 100, 97));
    EXPECT_EQ(pie.touchedIndex.get(), 0);
    QTest::mouseMove(&pie, onPie(pie, 300, 95));
    EXPECT_EQ(pie.touchedIndex.get(), -1);
    QTest::mousePress(&pie, Qt::LeftButton, {}, onPie(pie, 300, 30));
    EXPECT_EQ(pie.touchedIndex.get(), 2);
    QTest::mouseRelease(&pie, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(pie.touchedIndex.get(), -1);
}

TEST_F(ChartsTest, PieOfZerosDrawsNothingButListsEveryPoint)
{
    QvPieChart pie({{QStringLiteral("a"), 0}, {QStringLiteral("b"), 0}});
    showAt(pie, 400, 300);
    EXPECT_TRUE(pie.sections().isEmpty());
    ASSERT_EQ(pie.legendRects().size(), 2);
    EXPECT_EQ(pie.legendText(1), QString::fromUtf8("b 0字"));
    QTest::mouseMove(&pie, pie.center().toPoint());
    EXPECT_EQ(pie.touchedIndex.get(), -1);
    EXPECT_EQ(pie.badgeText(), QString());
}

TEST_F(ChartsTest, PieLegendWrapsInRows)
{
    QList<QvSpot> books;
    for (int i = 0; i < 12; ++i)
        books.append({QString::fromUtf8("第%1本书").arg(i), 1000 - i * 50});
    QvPieChart pie(books);
    showAt(pie, 320, 400);
    const QList<QRectF> rects = pie.legendRects();
    ASSERT_EQ(rects.size(), 12);
    EXPECT_DOUBLE_EQ(rects[0].top(), 10 + 180 + 15);
    EXPECT_DOUBLE_EQ(rects[0].left(), 10);
    int rows = 1;
    for (int i = 1; i < rects.size(); ++i) {
        EXPECT_LE(rects[i].right(), 320);
        if (rects[i].top() > rects[i - 1].top()) {
            ++rows;
            EXPECT_DOUBLE_EQ(rects[i].top(), rects[i - 1].bottom() + 10);
            EXPECT_DOUBLE_EQ(rects[i].left(), 10);
        } else {
            EXPECT_DOUBLE_EQ(rects[i].left(), rects[i - 1].right() + 12);
        }
    }
    EXPECT_GT(rows, 2);
    EXPECT_EQ(pie.heightForWidth(320), qCeil(rects.last().bottom()));
}

TEST_F(ChartsTest, DarkThemeLeavesTheCardVisibleAndRepaints)
{
    SettingUtils::themeMode().setValue(ThemeMode::light);
    auto *line = new QvLineChart(days({10, 20, 30}));
    auto *bar = new QvBarChart(days({10, 20, 30}));
    auto *pie = new QvPieChart({{QStringLiteral("a"), 1}});
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(line);
    layout->addWidget(bar);
    layout->addWidget(pie);
    QvContainer card(column);
    card.setColorRole(&QvBaseTheme::cardFF);
    showAt(card, 500, 800);
    SettingUtils::themeMode().setValue(ThemeMode::dark);
    TestUtils::drainEvents();
    const QColor darkCard = QvThemeUtils::getColors(&card).cardFF;
    ASSERT_NE(darkCard.rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(line->chart()->plotArea(), line->plotRect());
    EXPECT_EQ(line->chart()->size(), QSizeF(line->size()));
    const QImage picture = card.grab().toImage();
    // The insets and the empty plot corners show the card, not a white chart background.
    for (const QPoint point :
         {QPoint(3, 3), QPoint(480, 60), QPoint(3, 253), QPoint(480, 300), QPoint(490, 505)})
        EXPECT_EQ(picture.pixelColor(point).rgb(), darkCard.rgb()) << point.x() << "," << point.y();
    // The shade under the line fades into the dark card, not into a grey haze.
    EXPECT_LT(picture.pixelColor(260, 214).lightness(), 60);
    EXPECT_EQ(line->valueAxis()->labelsColor(), QvThemeUtils::getColors(line).text99);
}
