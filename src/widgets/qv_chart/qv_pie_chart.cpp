#include "widgets/qv_chart/qv_pie_chart.h"

#include "widgets/qv_chart/chart_tooltip.h"
#include "widgets/qv_chart/chart_utils.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>
#include <numbers>

namespace {
constexpr qreal kStartDegrees = 270; // clockwise from three o'clock: the top

QPointF onCircle(QPointF centre, qreal radius, qreal degreesFromTop)
{
    const qreal radians = (kStartDegrees + degreesFromTop) * std::numbers::pi / 180;
    return centre + QPointF(std::cos(radians), std::sin(radians)) * radius;
}

QEasingCurve easeOut()
{
    // Fast at first, slowing at the end.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}
} // namespace

QvPieChart::QvPieChart(QList<QvSpot> spots, QWidget *parent)
    : QWidget(parent)
    , m_unit(QvChartUtils::kUnit)
    , m_animation(new QVariantAnimation(this))
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(easeOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    touchedIndex.watch(this, [this] { animateToTarget(); });
    size.watch(this, [this] {
        updateGeometry();
        animateToTarget();
    });
    QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this,
                     [this] { update(); });
    setSpots(std::move(spots));
}

void QvPieChart::setSpots(QList<QvSpot> spots)
{
    m_spots = std::move(spots);
    m_legendWidths.clear();
    touchedIndex.set(-1);
    updateGeometry();
    animateToTarget();
}

qint64 QvPieChart::total() const
{
    qint64 sum = 0;
    for (const QvSpot &spot : m_spots)
        sum += spot.value;
    return sum;
}

qreal QvPieChart::radiusOf(int point) const
{
    return point == touchedIndex.get() ? size.get() / 1.8 : size.get() / 2;
}

QList<QvPieChart::Shape> QvPieChart::targetShapes() const
{
    const qint64 sum = total();
    QList<Shape> shapes;
    for (int i = 0; i < m_spots.size(); ++i) {
        const qreal sweep =
            sum > 0 && m_spots[i].value != 0 ? static_cast<qreal>(m_spots[i].value) / sum * 360 : 0;
        shapes.append({sweep, radiusOf(i)});
    }
    return shapes;
}

QList<QvPieChart::Shape> QvPieChart::currentShapes() const
{
    if (m_animation->state() != QAbstractAnimation::Running || m_from.size() != m_to.size())
        return m_to;
    const qreal t = m_animation->currentValue().toReal();
    QList<Shape> shapes;
    for (qsizetype i = 0; i < m_to.size(); ++i) {
        shapes.append({m_from[i].sweep + (m_to[i].sweep - m_from[i].sweep) * t,
                       m_from[i].radius + (m_to[i].radius - m_from[i].radius) * t});
    }
    return shapes;
}

void QvPieChart::animateToTarget()
{
    QList<Shape> from = currentShapes();
    m_to = targetShapes();
    // A list of another length grows out of nothing.
    if (from.size() != m_to.size()) {
        from.clear();
        for (const Shape &shape : std::as_const(m_to))
            from.append({0, shape.radius});
    }
    m_from = from;
    m_sections = QImage();
    m_animation->stop();
    m_animation->start();
    update();
}

bool QvPieChart::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

QList<QvPieChart::Section> QvPieChart::sections() const
{
    QList<Section> list;
    qreal start = 0;
    const QList<Shape> shapes = targetShapes();
    for (int i = 0; i < shapes.size(); ++i) {
        if (m_spots[i].value == 0 || shapes[i].sweep <= 0)
            continue;
        list.append({i, start, shapes[i].sweep});
        start += shapes[i].sweep;
    }
    return list;
}

QPointF QvPieChart::center() const
{
    const qreal boxWidth = width() - kMarginLeft - kMarginRight;
    return QPointF(kMarginLeft + boxWidth / 2, kMarginTop + size.get() / 2);
}

int QvPieChart::pointAt(QPointF pos) const
{
    const QPointF d = pos - center();
    const qreal distance = std::hypot(d.x(), d.y());
    qreal degrees = std::atan2(d.y(), d.x()) * 180 / std::numbers::pi - kStartDegrees;
    degrees = std::fmod(std::fmod(degrees, 360) + 360, 360);
    for (const Section &section : sections()) {
        if (degrees >= section.start && degrees < section.start + section.sweep)
            return distance <= radiusOf(section.point) ? section.point : -1;
    }
    return -1;
}

QString QvPieChart::legendText(int point) const
{
    return QvChartUtils::spotText(m_spots[point], m_unit);
}

QString QvPieChart::badgeText() const
{
    const int point = touchedIndex.get();
    if (point < 0 || point >= m_spots.size() || total() <= 0)
        return {};
    const qreal share = static_cast<qreal>(m_spots[point].value) / total() * 100;
    return legendText(point) + QLatin1Char(' ') + QString::number(share, 'f', 2) + QLatin1Char('%');
}

QvChartTooltip QvPieChart::badge() const
{
    QvChartTooltip badge;
    badge.text = badgeText();
    badge.font = font();
    QvPaint::setPixelSizeF(badge.font, kBadgeTextSize);
    badge.radius = 3;
    badge.padding = QMarginsF(12, 3, 12, 3);
    badge.maxWidth = QWIDGETSIZE_MAX; // one line
    return badge;
}

QFont QvPieChart::legendFont() const
{
    QFont font = this->font();
    QvPaint::setPixelSizeF(font, kLegendTextSize);
    return font;
}

QRectF QvPieChart::badgeRect() const
{
    const int point = touchedIndex.get();
    for (const Section &section : sections()) {
        if (section.point != point)
            continue;
        const QPointF at =
            onCircle(center(), radiusOf(point) / 2, section.start + section.sweep / 2);
        return badge().rectCentredAt(at);
    }
    return {};
}

const QList<qreal> &QvPieChart::legendTextWidths() const
{
    // Measuring hundreds of book names is the costly part of a layout; they change only with
    // the points and the font.
    const QFont font = legendFont();
    if (m_legendWidths.size() != m_spots.size() || m_legendWidthsFont != font) {
        const QFontMetricsF metrics(font);
        m_legendWidths.clear();
        for (int i = 0; i < m_spots.size(); ++i)
            m_legendWidths.append(metrics.horizontalAdvance(legendText(i)));
        m_legendWidthsFont = font;
    }
    return m_legendWidths;
}

QList<QRectF> QvPieChart::legendRectsAt(qreal width) const
{
    const QFontMetricsF metrics(legendFont());
    const QList<qreal> &textWidths = legendTextWidths();
    const qreal rowHeight = std::max(kMark, metrics.height());
    const qreal left = kMarginLeft;
    const qreal right = std::max(left + 1, width - kMarginLeft);
    qreal x = left;
    qreal y = kMarginTop + size.get() + kLegendGap;
    QList<QRectF> rects;
    for (int i = 0; i < m_spots.size(); ++i) {
        const qreal entry = std::min(right - left, kMark + kMarkGap + textWidths[i]);
        if (x > left && x + entry > right) {
            x = left;
            y += rowHeight + kLegendRunSpacing;
        }
        rects.append(QRectF(x, y, entry, rowHeight));
        x += entry + kLegendSpacing;
    }
    return rects;
}

QList<QRectF> QvPieChart::legendRects() const
{
    return legendRectsAt(width());
}

int QvPieChart::heightForWidth(int width) const
{
    const QList<QRectF> rects = legendRectsAt(width);
    const qreal bottom =
        rects.isEmpty() ? kMarginTop + size.get() + kLegendGap : rects.last().bottom();
    return static_cast<int>(std::ceil(bottom));
}

QSize QvPieChart::sizeHint() const
{
    return QSize(400, heightForWidth(400));
}

QSize QvPieChart::minimumSizeHint() const
{
    return QSize(100, static_cast<int>(kMarginTop + size.get()));
}

QImage QvPieChart::renderSections(const QList<Shape> &shapes) const
{
    qreal reach = 0;
    for (const Shape &shape : shapes)
        reach = std::max(reach, shape.radius);
    // The layer covers the pie only, not the legend below it.
    const qreal dpr = devicePixelRatioF();
    const QSizeF area(width(), center().y() + reach + 2);
    QImage layer((area * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    QPainter pie(&layer);
    pie.setRenderHint(QPainter::Antialiasing);
    pie.setPen(Qt::NoPen);
    const QPointF centre = center();
    qreal start = 0;
    QList<qreal> boundaries;
    for (int i = 0; i < shapes.size(); ++i) {
        if (m_spots[i].value == 0 || shapes[i].sweep <= 0)
            continue;
        const qreal r = shapes[i].radius;
        const QRectF box(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
        QPainterPath path(centre);
        path.arcTo(box, -(kStartDegrees + start), -shapes[i].sweep);
        path.closeSubpath();
        pie.fillPath(path, QvChartUtils::getColor(i));
        boundaries.append(start);
        start += shapes[i].sweep;
    }
    // The gaps are cut out, so the card shows through them.
    if (boundaries.size() > 1) {
        pie.setCompositionMode(QPainter::CompositionMode_Clear);
        pie.setPen(QPen(Qt::black, kSectionGap));
        for (qreal boundary : std::as_const(boundaries))
            pie.drawLine(centre, onCircle(centre, reach + 1, boundary));
    }
    return layer;
}

void QvPieChart::paintPie(QPainter &painter)
{
    // Sections of hundreds of books are costly to draw; at rest the drawing is kept until the
    // data, the touch or the size change. The colours do not follow the theme.
    if (isAnimating()) {
        painter.drawImage(QPointF(0, 0), renderSections(currentShapes()));
    } else {
        if (m_sections.isNull() || m_sectionsWidth != width()) {
            m_sections = renderSections(m_to);
            m_sectionsWidth = width();
        }
        painter.drawImage(QPointF(0, 0), m_sections);
    }
    const QRectF badge = badgeRect();
    if (!badge.isNull())
        this->badge().paint(painter, badge, QvThemeUtils::getColors(this).textFF);
}

void QvPieChart::paintLegend(QPainter &painter, const QRectF &clip)
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    const QFont font = legendFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const QList<QRectF> rects = legendRects();
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF &entry = rects[i];
        if (!entry.intersects(clip))
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QvChartUtils::getColor(i));
        painter.drawEllipse(QRectF(entry.left(), entry.center().y() - kMark / 2, kMark, kMark));
        painter.setPen(colors.text33);
        const QRectF text = entry.adjusted(kMark + kMarkGap, 0, 0, 0);
        const QString label = legendText(i);
        // Only a name wider than the whole row is cut.
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         legendTextWidths()[i] <= text.width() + 0.5
                             ? label
                             : metrics.elidedText(label, Qt::ElideRight, text.width()));
    }
}

void QvPieChart::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF clip = event->rect();
    if (clip.top() < kMarginTop + size.get() + 1)
        paintPie(painter);
    paintLegend(painter, clip);
}

void QvPieChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void QvPieChart::pointerAt(QPointF pos)
{
    touchedIndex.set(pointAt(pos));
}

void QvPieChart::mousePressEvent(QMouseEvent *event)
{
    pointerAt(event->position());
}

void QvPieChart::mouseMoveEvent(QMouseEvent *event)
{
    pointerAt(event->position());
}

void QvPieChart::mouseReleaseEvent(QMouseEvent *event)
{
    pointerAt(event->position());
}

void QvPieChart::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    touchedIndex.set(-1);
}
