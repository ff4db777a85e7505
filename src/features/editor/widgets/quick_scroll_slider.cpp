#include "features/editor/widgets/quick_scroll_slider.h"

#include "core/utils/clock.h"
#include "features/editor/tag_page/tag_scroll_controller.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

QuickScrollSlider::QuickScrollSlider(TagScrollController *scrollController, QWidget *parent)
    : QWidget(parent)
    , m_scroll(scrollController)
{
    setCursor(Qt::OpenHandCursor);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

QuickScrollSlider::~QuickScrollSlider() = default;

qreal QuickScrollSlider::calculateButtonTop(int offset, int maxExtent, qreal track)
{
    if (track <= 0 || maxExtent <= 0)
        return 0;
    return qBound(0.0, qreal(offset) / qreal(maxExtent), 1.0) * track;
}

qreal QuickScrollSlider::track() const
{
    return height() > buttonHeight ? height() - buttonHeight : 0;
}

QRectF QuickScrollSlider::thumbRect() const
{
    return QRectF(0, m_buttonTop, buttonWidth, buttonHeight);
}

void QuickScrollSlider::handleUserScroll()
{
    if (!m_isDragging)
        updateButtonPosition();
    showAndScheduleHide();
}

void QuickScrollSlider::handleOtherScroll()
{
    if (!m_isDragging)
        updateButtonPosition();
}

void QuickScrollSlider::updateButtonPosition()
{
    if (!m_scroll || !m_scroll->hasClients())
        return;
    const qreal top = calculateButtonTop(m_scroll->offset(), m_scroll->maxScrollExtent(), track());
    if (top != m_buttonTop) {
        m_buttonTop = top;
        update();
    }
}

void QuickScrollSlider::showAndScheduleHide()
{
    m_hideTimer.reset();
    if (!m_scroll || m_scroll->maxScrollExtent() <= 0)
        return; // nothing scrolls: no thumb
    setShown(true);
    m_hideTimer = Clock::current().start(hideDelayMs, false, this, [this] {
        if (!m_isDragging)
            setShown(false);
    });
}

void QuickScrollSlider::hide()
{
    m_hideTimer.reset();
    if (!m_isDragging)
        setShown(false);
}

void QuickScrollSlider::setShown(bool shown)
{
    if (m_visible == shown)
        return;
    m_visible = shown;
    // Hidden, the column takes no pointer input.
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    if (shown)
        raise();
    update();
}

void QuickScrollSlider::paintEvent(QPaintEvent *)
{
    if (!m_visible)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    const QRectF thumb = thumbRect();
    QPainterPath box;
    box.addRoundedRect(thumb, 5, 5);
    painter.fillPath(box.translated(0, 1), QColor(0, 0, 0, 40)); // elevation 1
    painter.fillPath(box, colors.theme);
    // A drag handle of 20: three short bars.
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = thumb.center();
    for (int i = -1; i <= 1; ++i)
        painter.drawLine(QPointF(c.x() - 6, c.y() + i * 5), QPointF(c.x() + 6, c.y() + i * 5));
}

void QuickScrollSlider::mousePressEvent(QMouseEvent *event)
{
    if (!m_visible || !thumbRect().contains(event->position())) {
        event->ignore();
        return;
    }
    event->accept();
    m_hideTimer.reset();
    m_isDragging = true;
    m_dragLastY = event->position().y();
    setCursor(Qt::ClosedHandCursor);
}

void QuickScrollSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_isDragging)
        return;
    const qreal y = event->position().y();
    m_buttonTop = qBound(0.0, m_buttonTop + (y - m_dragLastY), track());
    m_dragLastY = y;
    update();
    if (m_scroll && track() > 0 && m_scroll->maxScrollExtent() > 0)
        m_scroll->jumpTo(qRound(m_buttonTop / track() * m_scroll->maxScrollExtent()));
}

void QuickScrollSlider::mouseReleaseEvent(QMouseEvent *)
{
    finishDragging();
}

void QuickScrollSlider::finishDragging()
{
    if (!m_isDragging)
        return;
    m_isDragging = false;
    setCursor(Qt::OpenHandCursor);
    showAndScheduleHide();
}
