#include "features/editor/tag_page/editor_tab_swipe.h"

#include "core/utils/clock.h"
#include "features/book/book_tab_controller.h"
#include "features/editor/editor_workspace.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>

EditorTabSwipe::EditorTabSwipe(EditorWorkspace *tabs, QWidget *pages)
    : QObject(pages)
    , m_workspace(tabs)
    , m_pages(pages)
{
    // Wheel events reach the text fields deep inside the pages first, so they are watched at
    // the application and taken only when they fall on the pages.
    qApp->installEventFilter(this);
}

EditorTabSwipe::~EditorTabSwipe()
{
    qApp->removeEventFilter(this);
}

void EditorTabSwipe::swipeBy(double dx)
{
    BookTabController *tabs = m_workspace ? m_workspace->tabController() : nullptr;
    if (!tabs || tabs->length() < 2 || !m_pages || m_pages->width() <= 0)
        return;
    m_swiping = true;
    tabs->setOffsetValue(tabs->value() - dx / m_pages->width());
    m_settleTimer = Clock::current().start(settleDelayMs, false, this, [this] { settle(); });
}

void EditorTabSwipe::settle()
{
    m_settleTimer.reset();
    if (!m_swiping)
        return;
    m_swiping = false;
    if (BookTabController *tabs = m_workspace ? m_workspace->tabController() : nullptr)
        tabs->settle();
}

bool EditorTabSwipe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !m_pages || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget != m_pages && !m_pages->isAncestorOf(widget))
        return false;
    return handleWheel(static_cast<QWheelEvent *>(event));
}

bool EditorTabSwipe::handleWheel(QWheelEvent *event)
{
    if (event->phase() == Qt::ScrollEnd) {
        settle();
        return true;
    }
    const QPoint pixels = event->pixelDelta();
    // A mouse wheel gives angles only: 120 per notch, taken as a tenth of the page's width.
    const double dx =
        !pixels.isNull() ? pixels.x() : event->angleDelta().x() / 120.0 * m_pages->width() / 10;
    const double dy = !pixels.isNull() ? pixels.y() : event->angleDelta().y();
    if (dx == 0 || std::abs(dx) < std::abs(dy))
        return false;
    swipeBy(dx);
    return true;
}
