#include "features/editor/widgets/editor_top_bottom_buttons.h"

#include "core/utils/clock.h"
#include "features/editor/tag_page/tag_scroll_controller.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

EditorTopBottomButtons::EditorTopBottomButtons(TagScrollController *scrollController,
                                               QWidget *parent)
    : QWidget(parent)
    , m_scroll(scrollController)
{
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    m_lastPixels = m_scroll ? m_scroll->offset() : 0;
    QWidget::hide();
}

EditorTopBottomButtons::~EditorTopBottomButtons() = default;

void EditorTopBottomButtons::handleUserScroll()
{
    onScroll(true);
}

void EditorTopBottomButtons::handleOtherScroll()
{
    onScroll(false);
}

void EditorTopBottomButtons::onScroll(bool byHand)
{
    if (!m_scroll || !m_scroll->hasClients())
        return;
    const int p = m_scroll->offset();
    if (!byHand) {
        m_lastPixels = p;
        return;
    }
    const int viewport = m_scroll->viewportExtent();
    const int max = m_scroll->maxScrollExtent();
    if (max + viewport <= 1.5 * viewport) {
        m_hideTimer.reset();
        setShown(false, m_isTop);
        return;
    }
    bool isTop = m_isTop;
    bool changed = false;
    if (p > m_lastPixels) {
        changed = m_isTop;
        isTop = false;
    } else if (p < m_lastPixels) {
        changed = !m_isTop;
        isTop = true;
    }
    m_lastPixels = p;
    const int up = p - m_scroll->minScrollExtent();
    const int down = max - p;
    const int ahead = isTop ? up : down;
    if (up <= 0 || down <= 0 || ahead <= edgeDistance) {
        m_hideTimer.reset();
        setShown(false, isTop);
        return;
    }
    if (changed || !m_visible)
        setShown(true, isTop);
    startHideTimer();
}

void EditorTopBottomButtons::startHideTimer()
{
    m_hideTimer =
        Clock::current().start(hideDelayMs, false, this, [this] { setShown(false, m_isTop); });
}

void EditorTopBottomButtons::hide()
{
    m_hideTimer.reset();
    setShown(false, m_isTop);
}

void EditorTopBottomButtons::setShown(bool shown, bool isTop)
{
    m_isTop = isTop;
    if (m_visible == shown) {
        update();
        return;
    }
    m_visible = shown;
    setVisible(shown);
    if (shown)
        raise();
}

void EditorTopBottomButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = 20 * 0.95;
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(box, QColor(0, 0, 0, 51));
    // A vertical-align icon of 18: a bar at the edge and an arrow towards it.
    QPen pen(Qt::white, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF icon(11, 11, 18, 18);
    const qreal cx = icon.center().x();
    if (m_isTop) {
        painter.drawLine(QPointF(icon.left() + 2, icon.top() + 2),
                         QPointF(icon.right() - 2, icon.top() + 2));
        painter.drawLine(QPointF(cx, icon.top() + 6), QPointF(cx, icon.bottom() - 1));
        painter.drawLine(QPointF(cx, icon.top() + 6), QPointF(cx - 4, icon.top() + 10));
        painter.drawLine(QPointF(cx, icon.top() + 6), QPointF(cx + 4, icon.top() + 10));
    } else {
        painter.drawLine(QPointF(icon.left() + 2, icon.bottom() - 2),
                         QPointF(icon.right() - 2, icon.bottom() - 2));
        painter.drawLine(QPointF(cx, icon.top() + 1), QPointF(cx, icon.bottom() - 6));
        painter.drawLine(QPointF(cx, icon.bottom() - 6), QPointF(cx - 4, icon.bottom() - 10));
        painter.drawLine(QPointF(cx, icon.bottom() - 6), QPointF(cx + 4, icon.bottom() - 10));
    }
}

void EditorTopBottomButtons::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_scroll || !m_scroll->hasClients())
        return;
    const bool toTop = m_isTop;
    hide();
    m_scroll->animateTo(toTop ? m_scroll->minScrollExtent() : m_scroll->exactMaxScrollExtent(),
                        jumpMs);
}
