#include "widgets/qv_chart/qv_axis_chart.h"

#include "widgets/qv_chart/chart_utils.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QtCharts/QValueAxis>

namespace {
// Qt scales a dash pattern by the pen width, counting widths below 1 as 1.
QPen dashedPen(QColor colour, qreal width)
{
    QPen pen(colour, width);
    const qreal unit = std::max<qreal>(width, 1);
    pen.setDashPattern({5 / unit, 5 / unit});
    return pen;
}
} // namespace

QvAxisChart::QvAxisChart(qreal insetTop, qreal topTitles, qreal gridWidth, QWidget *parent)
    : QChartView(parent)
    , m_unit(QvChartUtils::kUnit)
    , m_insetTop(insetTop)
    , m_topTitles(topTitles)
    , m_axisY(new QValueAxis)
{
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setDropShadowEnabled(false);
    chart->setMargins(QMargins());
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    setChart(chart);

    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::NoBrush);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setRubberBand(QChartView::NoRubberBand);
    setFixedHeight(static_cast<int>(kHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_axisY->setTickType(QValueAxis::TicksDynamic);
    m_axisY->setTickAnchor(0);
    m_axisY->setLabelFormat(QStringLiteral("%.0f"));
    m_axisY->setLineVisible(false);
    m_axisY->setMinorGridLineVisible(false);
    m_axisY->setShadesVisible(false);
    m_axisY->setTitleVisible(false);
    m_axisY->setGridLinePen(dashedPen(QColor::fromRgba(QvChartUtils::kGridColor), gridWidth));
    chart->addAxis(m_axisY, Qt::AlignLeft);

    QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, [this] {
        applyTheme();
        viewport()->update();
    });
}

void QvAxisChart::setCategoryAxis(QAbstractAxis *axis)
{
    // Only the bottom border of the plot is drawn, by us: an axis line brings tick marks.
    axis->setLineVisible(false);
    axis->setLabelsVisible(false);
    axis->setGridLineVisible(false);
    axis->setMinorGridLineVisible(false);
    axis->setShadesVisible(false);
    axis->setTitleVisible(false);
    if (m_axisX)
        chart()->removeAxis(m_axisX);
    m_axisX = axis;
    chart()->addAxis(axis, Qt::AlignBottom);
}

void QvAxisChart::setSpotsAndUnit(QList<QvSpot> spots, const QString &unit)
{
    m_spots = std::move(spots);
    m_unit = unit;
    updateSeries();
    applyTheme();
    updateAxes();
    updatePlotArea();
    viewport()->update();
}

QRectF QvAxisChart::chartRect() const
{
    return QRectF(rect()).adjusted(kInsetLeft, m_insetTop, -kInsetRight, -kInsetBottom);
}

QRectF QvAxisChart::plotRect() const
{
    const QRectF chart = chartRect();
    QRectF plot = chart.adjusted(m_leftTitles, m_topTitles, 0, -kBottomTitles);
    if (plot.width() < 1)
        plot.setWidth(1);
    if (plot.height() < 1)
        plot.setHeight(1);
    return plot;
}

qreal QvAxisChart::xForPosition(qreal x) const
{
    const auto [min, max] = xRange();
    const QRectF plot = plotRect();
    return plot.left() + (x - min) / (max - min) * plot.width();
}

qreal QvAxisChart::yForValue(qreal value) const
{
    const QRectF plot = plotRect();
    return plot.bottom() - value / m_axisMax * plot.height();
}

QPointF QvAxisChart::spotPosition(int index) const
{
    const qreal value = index >= 0 && index < m_spots.size() ? m_spots[index].value : 0;
    return QPointF(xForPosition(index), yForValue(value));
}

QStringList QvAxisChart::bottomLabels() const
{
    QStringList labels;
    for (qsizetype i = 0; i < m_spots.size(); ++i)
        labels.append(QvChartUtils::getXAxisLabel(m_spots, static_cast<double>(i)));
    return labels;
}

QSize QvAxisChart::sizeHint() const
{
    return QSize(400, static_cast<int>(kHeight));
}

QSize QvAxisChart::minimumSizeHint() const
{
    return QSize(100, static_cast<int>(kHeight));
}

void QvAxisChart::updateAxes()
{
    m_axisMax = QvChartUtils::getYAxisMax(m_spots);
    m_interval = QvChartUtils::getYAxisInterval(m_axisMax, plotRect().height());
    // QtCharts lays out every tick at once: a small step over the old large range (or the
    // other way round) would make it build thousands of labels, so the order follows the
    // change.
    const qreal step = static_cast<qreal>(m_interval);
    if (step > m_axisY->tickInterval()) {
        m_axisY->setTickInterval(step);
        m_axisY->setRange(0, m_axisMax);
    } else {
        m_axisY->setRange(0, m_axisMax);
        m_axisY->setTickInterval(step);
    }
    // 30 is reserved for the value labels; a library of hundreds of thousands of words needs
    // more, and a cut-off "00000" would misstate the figures.
    const qint64 topLabel = static_cast<qint64>(m_axisMax / step) * m_interval;
    const qreal labelWidth =
        QFontMetricsF(titleFont()).horizontalAdvance(QString::number(topLabel)) + 6;
    m_leftTitles = std::max(kLeftTitles, std::ceil(labelWidth));
    if (auto *axisX = qobject_cast<QValueAxis *>(m_axisX)) {
        const auto [min, max] = xRange();
        axisX->setRange(min, max);
    }
}

void QvAxisChart::updatePlotArea()
{
    chart()->setPlotArea(plotRect());
    // The axes are laid out by the chart's layout, which does not rerun by itself.
    chart()->layout()->invalidate();
    chart()->layout()->activate();
}

QFont QvAxisChart::titleFont() const
{
    QFont font = this->font();
    QvPaint::setPixelSizeF(font, kTitleSize);
    return font;
}

void QvAxisChart::applyTheme()
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    m_axisY->setLabelsFont(titleFont());
    m_axisY->setLabelsColor(colors.text99);
}

QvChartTooltip QvAxisChart::tooltip(const QString &text) const
{
    QvChartTooltip tip;
    tip.text = text;
    tip.font = font();
    QvPaint::setPixelSizeF(tip.font, kTooltipTextSize);
    return tip;
}

QColor QvAxisChart::tooltipTextColor() const
{
    return QvThemeUtils::getColors(this).textFF;
}

void QvAxisChart::paintEvent(QPaintEvent *event)
{
    QChartView::paintEvent(event);
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    painter.setPen(QPen(QColor::fromRgba(QvChartUtils::kGridColor), 0.5));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    paintBottomLabels(painter);
    paintOverlay(painter);
}

void QvAxisChart::paintBottomLabels(QPainter &painter)
{
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(QvThemeUtils::getColors(this).text99);
    const qreal top = plotRect().bottom() + kBottomTitleGap;
    const QStringList labels = bottomLabels();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (labels[i].isEmpty())
            continue;
        const qreal width = metrics.horizontalAdvance(labels[i]);
        const qreal x = xForPosition(static_cast<qreal>(i));
        painter.drawText(QRectF(x - width / 2 - 1, top, width + 2, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, labels[i]);
    }
}

void QvAxisChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    updateAxes();
    updatePlotArea();
}

void QvAxisChart::wheelEvent(QWheelEvent *event)
{
    // The chart does not scroll; the page around it does.
    event->ignore();
}

void QvAxisChart::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    m_pressInInset = !chartRect().contains(pos);
    m_dragging = !m_pressInInset;
    if (m_dragging)
        touchAt(pos);
    event->accept();
}

void QvAxisChart::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        touchAt(event->position());
    event->accept();
}

void QvAxisChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_pressInInset && !chartRect().contains(event->position()) &&
        QRectF(rect()).contains(event->position()))
        insetClicked();
    m_pressInInset = false;
    m_dragging = false;
    event->accept();
}

void QvAxisChart::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second press of a double click is a press like the first.
    mousePressEvent(event);
}
