#pragma once

#include "core/utils/observable.h"
#include "widgets/qv_chart/chart_utils.h"
#include "widgets/qv_chart/qv_axis_chart.h"

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;

// One bar per point. A press or a drag within 10 beside a bar (and 999 above or below it)
// touches that bar and shows its tooltip; a click in the inset around the chart clears it.
class QvBarChart final : public QvAxisChart
{
    Q_OBJECT
public:
    static constexpr qreal kInsetTop = 50;
    static constexpr qreal kReachAside = 10;
    static constexpr qreal kReachAlong = 999;

    // An empty list shows one bar labelled "" of value 0; the caller's list is not changed.
    explicit QvBarChart(QList<QvSpot> spots = {}, const QString &unit = QvChartUtils::kUnit,
                        QWidget *parent = nullptr);

    void setSpots(QList<QvSpot> spots);

    // The bar whose tooltip shows, -1 for none.
    Observable<int> touchedIndex{-1};

    // The drawn width of every bar: 20 up to 10 points, 10 up to 50, 5 beyond.
    qreal barWidth() const;
    QRectF barRect(int index) const;
    // The bar a touch at pos reaches (the nearest when several do), or -1.
    int barAt(QPointF pos) const;
    QRectF tooltipRect(int index) const;

protected:
    std::pair<qreal, qreal> xRange() const override;
    void updateSeries() override;
    void paintOverlay(QPainter &painter) override;
    void touchAt(QPointF pos) override;
    void insetClicked() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QList<QvSpot> withOneBar(QList<QvSpot> spots);
    QvChartTooltip barTooltip(int index) const;
    void updateBarWidth();

    QBarSeries *m_series;
    QBarSet *m_set = nullptr;
    QBarCategoryAxis *m_axisX;
};
