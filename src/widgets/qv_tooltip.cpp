#include "widgets/qv_tooltip.h"

#include "core/extensions/num_unit_extension.h"
#include "core/utils/clock.h"
#include "widgets/qv_paint.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {
constexpr int kPadH = 8;
constexpr int kPadV = 4;
constexpr int kMinHeight = 24;

QFont bubbleFont(const QWidget *widget)
{
    QFont font = widget->font();
    QvPaint::setPixelSizeF(font, NumUnitExtension::autoSize(QvTooltip::kFontSize));
    return font;
}

class TooltipBubble final : public QWidget
{
public:
    TooltipBubble(const QString &text, QWidget *window)
        : QWidget(window)
        , m_text(text)
    {
        setObjectName(QStringLiteral("QvTooltipBubble"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        const QFontMetricsF metrics(bubbleFont(this));
        resize(qCeil(metrics.horizontalAdvance(m_text)) + 2 * kPadH,
               qMax(kMinHeight, qCeil(metrics.height()) + 2 * kPadV));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor back(Qt::black);
        back.setAlphaF(QvTooltip::kOpacity);
        painter.setBrush(back);
        painter.drawRoundedRect(QRectF(rect()), QvTooltip::kRadius, QvTooltip::kRadius);
        painter.setFont(bubbleFont(this));
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};
} // namespace

QvTooltip::QvTooltip(QWidget *anchor, const QString &text, std::optional<int> delayMs)
    : QObject(anchor)
    , m_anchor(anchor)
    , m_text(text)
    , m_delayMs(delayMs)
{
    setObjectName(QStringLiteral("QvTooltip"));
    // The pointer's moves over the anchor restart the wait.
    if (m_delayMs)
        anchor->setAttribute(Qt::WA_Hover);
    anchor->installEventFilter(this);
}

QvTooltip::~QvTooltip()
{
    m_wait.reset();
    delete m_bubble.data();
}

void QvTooltip::restartWait()
{
    if (!m_delayMs || m_bubble)
        return;
    m_wait = Clock::current().start(*m_delayMs, false, this, [this] {
        m_wait.reset();
        if (m_anchor->isVisible() && m_anchor->underMouse())
            show();
    });
}

QvTooltip *QvTooltip::of(const QWidget *anchor)
{
    return anchor ? anchor->findChild<QvTooltip *>(QStringLiteral("QvTooltip"),
                                                   Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QWidget *QvTooltip::bubble() const
{
    return m_bubble;
}

void QvTooltip::show()
{
    QWidget *window = m_anchor->window();
    if (m_text.isEmpty() || !window || window == m_anchor)
        return;
    hide();
    auto *bubble = new TooltipBubble(m_text, window);
    const QPoint middle = m_anchor->mapTo(window, m_anchor->rect().center());
    // Centred under the anchor, kept inside the window.
    const int x =
        qBound(0, middle.x() - bubble->width() / 2, qMax(0, window->width() - bubble->width()));
    bubble->move(x, middle.y() + kVerticalOffset);
    bubble->show();
    bubble->raise();
    m_bubble = bubble;
}

void QvTooltip::hide()
{
    delete m_bubble.data();
}

bool QvTooltip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_anchor)
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        if (!m_delayMs)
            show();
        return true; // Qt's own tooltip stays away
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        restartWait();
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        m_wait.reset();
        hide();
        break;
    default:
        break;
    }
    return false;
}
