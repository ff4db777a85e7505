#include "widgets/qv_switch.h"

#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The toolkit switch (52 x 32 track, thumb 24 when on and 16 when off) drawn at 0.52 of its
// size and shifted 10 px to the right.
constexpr qreal kScale = 0.52;
constexpr qreal kTrackW = 52 * kScale;
constexpr qreal kTrackH = 32 * kScale;
constexpr qreal kShift = 10;
constexpr qreal kBoxW = 60 * kScale + kShift;
constexpr qreal kBoxH = 48 * kScale;
} // namespace

QvSwitch::QvSwitch(bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QvSwitch::setValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    update();
}

QSize QvSwitch::sizeHint() const
{
    return QSizeF(kBoxW, kBoxH).toSize() + QSize(1, 1);
}

QColor QvSwitch::trackColor() const
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    if (colors.isDark)
        return m_value ? colors.theme : QColor::fromRgba(0xFF555555);
    // The toolkit's light defaults: the accent when on, black at 38 % when off. Without the
    // track outline a pale surface colour would vanish on the white card.
    return m_value ? colors.theme : QColor::fromRgba(kLightOffTrack);
}

void QvSwitch::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(colors.opacity);
    const QRectF track(kShift + (kBoxW - kShift - kTrackW) / 2, (height() - kTrackH) / 2, kTrackW,
                       kTrackH);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor());
    painter.drawRoundedRect(track, kTrackH / 2, kTrackH / 2);
    const qreal thumb = (m_value ? 24 : 16) * kScale;
    const qreal cx = m_value ? track.right() - kTrackH / 2 : track.left() + kTrackH / 2;
    painter.setBrush(Qt::white);
    if (!colors.isDark && !m_value) {
        painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    }
    painter.drawEllipse(QPointF(cx, track.center().y()), thumb / 2, thumb / 2);
}

void QvSwitch::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void QvSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onChanged)
        m_onChanged(!m_value);
}
