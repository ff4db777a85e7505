#pragma once

#include "core/database/tb_stat/qv_spot.h"
#include "widgets/qv_chart/chart_tooltip.h"

#include <QList>
#include <QtCharts/QChartView>

class QAbstractAxis;
class QValueAxis;

// What the line and the bar chart share: a box 250 high with the chart inset in it, a value
// axis from 0 to the axis top with whole-number labels, dashed horizontal grid lines, the
// bottom border, and the category labels, which QtCharts cannot thin (a category axis drops
// repeated labels), so they are painted here. The backgrounds are transparent, so the chart
// shows the card it lies on, and every colour comes from our palette, never a QtCharts theme.
// Points map to pixels through plotRect() and the axis ranges, which are also what QtCharts
// is given, so hit tests and our overlays agree with what it draws.
class QvAxisChart : public QChartView
{
    Q_OBJECT
public:
    static constexpr qreal kHeight = 250;
    static constexpr qreal kInsetLeft = 10;
    static constexpr qreal kInsetRight = 22;
    static constexpr qreal kInsetBottom = 0;
    // The least room for the value labels, widened to fit the widest.
    static constexpr qreal kLeftTitles = 30;
    static constexpr qreal kBottomTitles = 32;
    static constexpr qreal kBottomTitleGap = 10;
    static constexpr qreal kTitleSize = 11;
    static constexpr qreal kTooltipTextSize = 12;

    const QList<QvSpot> &spots() const { return m_spots; }
    QString unit() const { return m_unit; }

    // The box less its insets: the part that takes the chart's own touches.
    QRectF chartRect() const;
    // Where the points are drawn: the chart rectangle less the reserved title bands.
    QRectF plotRect() const;
    // The pixel of point index at its value.
    QPointF spotPosition(int index) const;
    qreal xForPosition(qreal x) const;
    qreal yForValue(qreal value) const;
    double axisMax() const { return m_axisMax; }
    qint64 axisInterval() const { return m_interval; }
    QValueAxis *valueAxis() const { return m_axisY; }
    // The category labels as painted, one per point ("" where thinned out).
    QStringList bottomLabels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QvAxisChart(qreal insetTop, qreal topTitles, qreal gridWidth, QWidget *parent);

    void setSpotsAndUnit(QList<QvSpot> spots, const QString &unit);
    void setCategoryAxis(QAbstractAxis *axis);
    // The x range of positions 0 .. n-1 as the subclass draws them.
    virtual std::pair<qreal, qreal> xRange() const = 0;
    // Rebuilds the series from spots().
    virtual void updateSeries() = 0;
    // Re-reads palette colours (theme switch).
    virtual void applyTheme();
    // Tooltips and indicators over the drawn chart.
    virtual void paintOverlay(QPainter &painter) = 0;
    QvChartTooltip tooltip(const QString &text) const;
    QColor tooltipTextColor() const;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    // A press or a drag inside the chart rectangle at pos.
    virtual void touchAt(QPointF pos) = 0;
    // A click that started and ended in the inset around the chart.
    virtual void insetClicked() = 0;

private:
    void updateAxes();
    void updatePlotArea();
    void paintBottomLabels(QPainter &painter);
    QFont titleFont() const;

    QList<QvSpot> m_spots;
    QString m_unit;
    qreal m_insetTop;
    qreal m_topTitles;
    qreal m_leftTitles = kLeftTitles;
    double m_axisMax = 4.01;
    qint64 m_interval = 1;
    QValueAxis *m_axisY;
    QAbstractAxis *m_axisX = nullptr;
    bool m_pressInInset = false;
    bool m_dragging = false;
};
