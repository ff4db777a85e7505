#pragma once

#include "core/utils/observable.h"
#include "widgets/qv_chart/qv_axis_chart.h"

class QAreaSeries;
class QLineSeries;
class QValueAxis;

// The day-by-day line with its shaded area. A press or a drag finds the point nearest the
// pointer horizontally (within 100) and shows its dashed indicator, dot and tooltip; the
// tooltip stays after the pointer has gone, until a click in the inset around the chart.
class QvLineChart final : public QvAxisChart
{
    Q_OBJECT
public:
    static constexpr qreal kInsetTop = 36;
    static constexpr qreal kTopTitles = 20;
    static constexpr qreal kTouchReach = 100;

    explicit QvLineChart(QList<QvSpot> spots = {}, QWidget *parent = nullptr);

    void setSpots(QList<QvSpot> spots);

    // The points whose tooltips show, in groups shown together; empty at first.
    Observable<QList<QList<int>>> showingTooltips;

    // The point a touch at pos reaches, or -1.
    int spotAt(QPointF pos) const;
    // Where the tooltip of a group is drawn: above the plot, over the group's point.
    QRectF tooltipRect(const QList<int> &group) const;

protected:
    std::pair<qreal, qreal> xRange() const override;
    void updateSeries() override;
    void applyTheme() override;
    void paintOverlay(QPainter &painter) override;
    void touchAt(QPointF pos) override;
    void insetClicked() override;

private:
    QvChartTooltip groupTooltip(const QList<int> &group) const;

    QLineSeries *m_line;
    QLineSeries *m_areaTop;
    QAreaSeries *m_area;
    QValueAxis *m_axisX;
};
