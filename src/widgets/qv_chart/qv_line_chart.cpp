#include "widgets/qv_chart/qv_line_chart.h"

#include "widgets/qv_chart/chart_utils.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>

QvLineChart::QvLineChart(QList<QvSpot> spots, QWidget *parent)
    : QvAxisChart(kInsetTop, kTopTitles, 0.5, parent)
    , m_line(new QLineSeries)
    , m_areaTop(new QLineSeries(this))
    , m_area(new QAreaSeries(m_areaTop))
    , m_axisX(new QValueAxis)
{
    const QColor blue = QColor::fromRgba(QvChartUtils::kLineColor);
    QPen pen(blue, 2);
    pen.setJoinStyle(Qt::RoundJoin);
    m_line->setPen(pen);
    m_line->setPointsVisible(false);
    m_area->setPen(Qt::NoPen);
    m_area->setPointsVisible(false);

    chart()->addSeries(m_area);
    chart()->addSeries(m_line);
    setCategoryAxis(m_axisX);
    for (QAbstractSeries *series :
         {static_cast<QAbstractSeries *>(m_area), static_cast<QAbstractSeries *>(m_line)}) {
        series->attachAxis(valueAxis());
        series->attachAxis(m_axisX);
    }
    showingTooltips.watch(this, [this] { viewport()->update(); });
    setSpots(std::move(spots));
}

void QvLineChart::applyTheme()
{
    QvAxisChart::applyTheme();
    // The shade fades into the card: white on the light card (0x55FFFFFF), the card's own
    // colour in the dark theme, where white would leave a grey haze under the line.
    QColor bottom = QvThemeUtils::getColors(this).cardFF;
    bottom.setAlpha(0x55);
    QLinearGradient shade(0, 0, 0, 1);
    shade.setCoordinateMode(QGradient::ObjectBoundingMode);
    shade.setColorAt(0, QColor::fromRgba(0x554481FC));
    shade.setColorAt(1, bottom);
    m_area->setBrush(shade);
}

void QvLineChart::setSpots(QList<QvSpot> spots)
{
    showingTooltips.set({});
    setSpotsAndUnit(std::move(spots), unit());
}

std::pair<qreal, qreal> QvLineChart::xRange() const
{
    const qsizetype n = spots().size();
    // One point (or none) has no span of its own: centre it.
    if (n <= 1)
        return {-0.5, 0.5};
    return {0, static_cast<qreal>(n - 1)};
}

void QvLineChart::updateSeries()
{
    QList<QPointF> points;
    points.reserve(spots().size());
    for (qsizetype i = 0; i < spots().size(); ++i)
        points.append(QPointF(static_cast<qreal>(i), static_cast<qreal>(spots()[i].value)));
    m_line->replace(points);
    m_areaTop->replace(points);
}

int QvLineChart::spotAt(QPointF pos) const
{
    int nearest = -1;
    qreal best = kTouchReach;
    for (int i = 0; i < spots().size(); ++i) {
        const qreal distance = std::abs(xForPosition(i) - pos.x());
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void QvLineChart::touchAt(QPointF pos)
{
    const int index = spotAt(pos);
    if (index >= 0)
        showingTooltips.set({{index}});
}

void QvLineChart::insetClicked()
{
    showingTooltips.set({});
}

QvChartTooltip QvLineChart::groupTooltip(const QList<int> &group) const
{
    QStringList lines;
    for (int index : group) {
        if (index >= 0 && index < spots().size())
            lines.append(QvChartUtils::spotText(spots()[index], unit()));
    }
    QvChartTooltip tip = tooltip(lines.join(QLatin1Char('\n')));
    tip.radius = 4;
    tip.padding = QMarginsF(5, 3, 5, 3);
    tip.margin = -5;
    return tip;
}

QRectF QvLineChart::tooltipRect(const QList<int> &group) const
{
    // Over the plot's top edge, in the blank band above it, at the group's first point: the
    // indicator line leads up to it and the dot on the line stays in sight.
    const qreal x = group.isEmpty() ? 0 : spotPosition(group.first()).x();
    const QRectF chart = chartRect();
    return groupTooltip(group).rectOver(QPointF(x, plotRect().top()), chart.left(), chart.right());
}

void QvLineChart::paintOverlay(QPainter &painter)
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    const QRectF plot = plotRect();
    for (const QList<int> &group : showingTooltips.get()) {
        QList<int> shown;
        for (int index : group) {
            if (index < 0 || index >= spots().size())
                continue;
            shown.append(index);
            const QPointF at = spotPosition(index);
            QPen dash(colors.borderCC, 1);
            dash.setDashPattern({5, 5});
            painter.setPen(dash);
            painter.drawLine(QPointF(at.x(), plot.bottom()), QPointF(at.x(), plot.top()));
            painter.setPen(QPen(QColor::fromRgba(QvChartUtils::kLineColor), 1.5));
            painter.setBrush(Qt::white);
            painter.drawEllipse(at, 4, 4);
        }
        if (!shown.isEmpty())
            groupTooltip(shown).paint(painter, tooltipRect(shown), tooltipTextColor());
    }
}
