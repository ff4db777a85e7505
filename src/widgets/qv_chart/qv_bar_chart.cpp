#include "widgets/qv_chart/qv_bar_chart.h"

#include <QPainter>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QValueAxis>
#include <cmath>

QvBarChart::QvBarChart(QList<QvSpot> spots, const QString &unit, QWidget *parent)
    : QvAxisChart(kInsetTop, 0, 1, parent)
    , m_series(new QBarSeries)
    , m_axisX(new QBarCategoryAxis)
{
    chart()->addSeries(m_series);
    setCategoryAxis(m_axisX);
    m_series->attachAxis(valueAxis());
    m_series->attachAxis(m_axisX);
    touchedIndex.watch(this, [this] { viewport()->update(); });
    setSpotsAndUnit(withOneBar(std::move(spots)), unit);
}

QList<QvSpot> QvBarChart::withOneBar(QList<QvSpot> spots)
{
    // The chart always has a bar; the caller's own list stays as it was.
    if (spots.isEmpty())
        spots.append(QvSpot{QString(), 0});
    return spots;
}

void QvBarChart::setSpots(QList<QvSpot> spots)
{
    touchedIndex.set(-1);
    setSpotsAndUnit(withOneBar(std::move(spots)), unit());
}

std::pair<qreal, qreal> QvBarChart::xRange() const
{
    // A category axis puts category i at i with half a category of room on either side.
    return {-0.5, static_cast<qreal>(spots().size()) - 0.5};
}

void QvBarChart::updateSeries()
{
    m_series->clear();
    m_set = new QBarSet(QString());
    const QColor blue = QColor::fromRgba(QvChartUtils::kLineColor);
    m_set->setColor(blue);
    m_set->setBorderColor(blue);
    m_set->setPen(Qt::NoPen);
    QStringList categories;
    for (qsizetype i = 0; i < spots().size(); ++i) {
        m_set->append(static_cast<qreal>(spots()[i].value));
        // Distinct names, never shown: the labels are painted by the base.
        categories.append(QString::number(i));
    }
    m_series->append(m_set);
    m_axisX->clear();
    m_axisX->append(categories);
    updateBarWidth();
}

qreal QvBarChart::barWidth() const
{
    const qsizetype n = spots().size();
    return n <= 10 ? 20 : n <= 50 ? 10 : 5;
}

void QvBarChart::updateBarWidth()
{
    const qreal category = plotRect().width() / std::max<qsizetype>(1, spots().size());
    m_series->setBarWidth(std::min<qreal>(1, barWidth() / category));
}

QRectF QvBarChart::barRect(int index) const
{
    const QPointF top = spotPosition(index);
    const qreal bottom = yForValue(0);
    const qreal width = std::min(barWidth(), plotRect().width() / spots().size());
    return QRectF(top.x() - width / 2, top.y(), width, bottom - top.y());
}

int QvBarChart::barAt(QPointF pos) const
{
    int nearest = -1;
    qreal best = 0;
    for (int i = 0; i < spots().size(); ++i) {
        const QRectF reach =
            barRect(i).adjusted(-kReachAside, -kReachAlong, kReachAside, kReachAlong);
        if (!reach.contains(pos))
            continue;
        const qreal distance = std::abs(reach.center().x() - pos.x());
        if (nearest < 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

void QvBarChart::touchAt(QPointF pos)
{
    const int index = barAt(pos);
    if (index >= 0)
        touchedIndex.set(index);
}

void QvBarChart::insetClicked()
{
    touchedIndex.set(-1);
}

QvChartTooltip QvBarChart::barTooltip(int index) const
{
    QvChartTooltip tip = tooltip(QvChartUtils::spotText(spots()[index], unit()));
    tip.radius = 4;
    tip.padding = QMarginsF(4, 4, 4, 0);
    tip.margin = 16;
    return tip;
}

QRectF QvBarChart::tooltipRect(int index) const
{
    const QRectF chart = chartRect();
    return barTooltip(index).rectOver(spotPosition(index), chart.left(), chart.right());
}

void QvBarChart::paintOverlay(QPainter &painter)
{
    const int index = touchedIndex.get();
    if (index < 0 || index >= spots().size())
        return;
    barTooltip(index).paint(painter, tooltipRect(index), tooltipTextColor());
}

void QvBarChart::resizeEvent(QResizeEvent *event)
{
    QvAxisChart::resizeEvent(event);
    updateBarWidth();
}
