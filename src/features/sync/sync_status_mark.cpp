#include "features/sync/sync_status_mark.h"

#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

SyncStatusMark::SyncStatusMark(Kind kind, int size, qreal stroke, qreal inset, QColor colour,
                               QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_stroke(stroke)
    , m_inset(inset)
    , m_colour(colour)
    , m_turn(new QVariantAnimation(this))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(1000);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_angle = v.toReal();
        update();
    });
    setKind(kind);
}

void SyncStatusMark::setKind(Kind kind)
{
    m_kind = kind;
    if (kind == Kind::running)
        m_turn->start();
    else
        m_turn->stop();
    update();
}

void SyncStatusMark::setColor(const QColor &colour)
{
    m_colour = colour;
    update();
}

QColor SyncStatusMark::strokeColor() const
{
    return m_colour.isValid() ? m_colour : QvThemeUtils::getColors(this).theme;
}

void SyncStatusMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = m_stroke / 2;
    const QRectF box = QRectF(rect()).adjusted(m_inset, m_inset, -m_inset, -m_inset);
    const QRectF ring = box.adjusted(half, half, -half, -half);
    const QPointF c = box.center();
    const qreal r = box.width() / 2;
    switch (m_kind) {
    case Kind::running:
        painter.setPen(QPen(strokeColor(), m_stroke, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, qRound(-m_angle * 16), 270 * 16);
        break;
    case Kind::success:
    case Kind::failure: {
        const bool ok = m_kind == Kind::success;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(ok ? successColor : failureColor));
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, r * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (ok) {
            QPainterPath tick;
            tick.moveTo(c + QPointF(-r * 0.45, 0));
            tick.lineTo(c + QPointF(-r * 0.1, r * 0.35));
            tick.lineTo(c + QPointF(r * 0.48, -r * 0.3));
            painter.drawPath(tick);
        } else {
            const qreal d = r * 0.35;
            painter.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
            painter.drawLine(c + QPointF(d, -d), c + QPointF(-d, d));
        }
        break;
    }
    case Kind::syncIcon:
    case Kind::refresh: {
        const QColor colour = strokeColor();
        painter.setPen(QPen(colour, m_stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        // Arcs with an arrow head at their end: two for sync, one for refresh.
        const int arcs = m_kind == Kind::syncIcon ? 2 : 1;
        const int span = m_kind == Kind::syncIcon ? 140 : 300;
        for (int i = 0; i < arcs; ++i) {
            const int start = m_kind == Kind::syncIcon ? 20 + i * 180 : 60;
            painter.drawArc(ring, start * 16, span * 16);
            const qreal end = qDegreesToRadians(qreal(start + span));
            const QPointF tip(c.x() + (ring.width() / 2) * std::cos(end),
                              c.y() - (ring.height() / 2) * std::sin(end));
            // The head points along the arc's direction (counter-clockwise).
            const QPointF along(-std::sin(end), -std::cos(end));
            const QPointF across(std::cos(end), -std::sin(end));
            const qreal size = r * 0.45;
            painter.drawLine(tip, tip - along * size + across * size * 0.6);
            painter.drawLine(tip, tip - along * size - across * size * 0.6);
        }
        break;
    }
    }
}
