#include "widgets/qv_slider/qv_slider.h"

#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <cmath>

QvSlider::QvSlider(double value, double min, double max, int divisions, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_min(min)
    , m_max(max)
    , m_divisions(divisions)
{
    setCursor(Qt::PointingHandCursor);
    QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this,
                     [this] { update(); });
}

void QvSlider::setValue(double value)
{
    m_value = value;
    update();
}

void QvSlider::setTickShape(const std::optional<QvTickSliderTrackShape> &shape)
{
    m_tick = shape;
    update();
}

QvSliderThumbShape QvSlider::thumbShape() const
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    QvSliderThumbShape thumb;
    thumb.discColor = colours.isDark ? QColor::fromRgba(0xFFCCCCCC) : QColor::fromRgba(0xFFFFFFFF);
    thumb.ringColor = colours.theme;
    return thumb;
}

QRectF QvSlider::trackRect() const
{
    return QvRoundedRectSliderTrackShape::preferredRect(QRectF(rect()), kTrackHeight,
                                                        thumbShape().preferredSize().width(), 0);
}

qreal QvSlider::xOf(double value) const
{
    const QRectF track = trackRect();
    if (m_max <= m_min)
        return track.left();
    const double t = qBound(0.0, (value - m_min) / (m_max - m_min), 1.0);
    return track.left() + t * track.width();
}

double QvSlider::valueAt(qreal x) const
{
    const QRectF track = trackRect();
    double t = track.width() > 0 ? (x - track.left()) / track.width() : 0;
    t = qBound(0.0, t, 1.0);
    if (m_divisions > 0)
        t = std::round(t * m_divisions) / m_divisions;
    return m_min + t * (m_max - m_min);
}

void QvSlider::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    QPainter painter(this);
    const QRectF track = trackRect();
    const qreal x = xOf(m_value);
    QColor active = colours.theme;
    QColor inactive = QColor::fromRgba(kInactiveTrack);
    if (!isEnabled()) {
        active.setAlphaF(0.32f);
        inactive.setAlphaF(0.32f);
    }
    if (m_tick) {
        m_tick->paint(painter, track, x, active, inactive, layoutDirection() == Qt::RightToLeft);
        m_tick->paintTicks(painter, track);
    } else {
        QvRoundedRectSliderTrackShape().paint(painter, track, x, active, inactive,
                                              layoutDirection() == Qt::RightToLeft);
    }
    thumbShape().paint(painter, QPointF(x, track.center().y()));
}

void QvSlider::dragTo(qreal x)
{
    const double value = valueAt(x);
    if (m_dragging && value == m_dragValue)
        return;
    m_dragValue = value;
    if (m_onChanged)
        m_onChanged(value);
}

void QvSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    m_dragging = false;
    dragTo(event->position().x());
    m_dragging = true;
}

void QvSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        dragTo(event->position().x());
}

void QvSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    if (m_onChangeEnd)
        m_onChangeEnd(m_dragValue);
}
