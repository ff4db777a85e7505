#include "features/reader/widgets/reader_clock.h"

#include "features/reader/widgets/reader_clock_state.h"
#include "widgets/qv_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace {
constexpr qreal kFontSize = 12;
constexpr int kRightGap = 3;

QFont clockFont(const QFont &base)
{
    QFont font = base;
    QvPaint::setPixelSizeF(font, kFontSize);
    return font;
}
} // namespace

ReaderClock::ReaderClock(QColor color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ReaderClockState::time().watch(this, [this] { update(); });
}

ReaderClock::~ReaderClock()
{
    setCounted(false);
}

void ReaderClock::setColor(QColor color)
{
    m_color = color;
    update();
}

QString ReaderClock::text() const
{
    return ReaderClockState::time().get();
}

QSize ReaderClock::sizeHint() const
{
    const QFontMetricsF metrics(clockFont(font()));
    return QSize(qCeil(metrics.horizontalAdvance(QStringLiteral("00:00"))) + kRightGap,
                 qCeil(metrics.height()));
}

void ReaderClock::setCounted(bool counted)
{
    if (counted == m_counted)
        return;
    m_counted = counted;
    if (counted)
        ReaderClockState::clockShown();
    else
        ReaderClockState::clockHidden();
}

void ReaderClock::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setCounted(true);
}

void ReaderClock::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    setCounted(false);
}

void ReaderClock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor colour = m_color;
    colour.setAlphaF(colour.alphaF() * 0.6);
    painter.setPen(colour);
    painter.setFont(clockFont(font()));
    painter.drawText(QRectF(0, 0, width() - kRightGap, height()), Qt::AlignRight | Qt::AlignVCenter,
                     text());
}
