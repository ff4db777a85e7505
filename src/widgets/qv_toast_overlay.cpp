#include "widgets/qv_toast_overlay.h"

#include "core/utils/clock.h"
#include "widgets/qv_paint.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr qreal kFontSize = 15;
constexpr int kPadH = 16;
constexpr int kPadV = 8;
constexpr int kRadius = 8;
constexpr int kSideMargin = 24;

QFont toastFont(const QWidget *widget)
{
    QFont font = widget->font();
    QvPaint::setPixelSizeF(font, kFontSize);
    return font;
}
} // namespace

QvToastOverlay::QvToastOverlay(QWidget *window)
    : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    window->installEventFilter(this);
    fitToWindow();
    hide();
}

QvToastOverlay::~QvToastOverlay() = default;

void QvToastOverlay::showToast(const QString &text, int durationMs)
{
    clearToast();
    if (text.isEmpty())
        return;
    m_text = text;
    m_timer = Clock::current().start(durationMs, false, this, [this] { clearToast(); });
    fitToWindow();
    show();
    raise();
    update();
    Q_EMIT toastChanged(m_text);
}

void QvToastOverlay::clearToast()
{
    m_timer.reset();
    if (m_text.isEmpty())
        return;
    m_text.clear();
    hide();
    Q_EMIT toastChanged(m_text);
}

QRect QvToastOverlay::toastRect() const
{
    if (m_text.isEmpty())
        return {};
    const QFontMetrics metrics(toastFont(this));
    const int maxText = qMax(1, width() - 2 * kSideMargin - 2 * kPadH);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, maxText, 10000),
                                              Qt::AlignCenter | Qt::TextWordWrap, m_text);
    const int w = bounds.width() + 2 * kPadH;
    const int h = bounds.height() + 2 * kPadV;
    return QRect((width() - w) / 2, height() - bottomOffset - h, w, h);
}

void QvToastOverlay::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = toastRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::black));
    painter.drawRoundedRect(box, kRadius, kRadius);
    painter.setPen(Qt::white);
    painter.setFont(toastFont(this));
    painter.drawText(box.adjusted(kPadH, kPadV, -kPadH, -kPadV), Qt::AlignCenter | Qt::TextWordWrap,
                     m_text);
}

bool QvToastOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        fitToWindow();
    return QWidget::eventFilter(watched, event);
}

void QvToastOverlay::fitToWindow()
{
    if (QWidget *window = parentWidget())
        setGeometry(window->rect());
}
