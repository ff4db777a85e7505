#include "widgets/qv_title_bar/qv_drag_to_move_area.h"

#include "platform/window_controller.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {
WindowController &controllerOf(QWidget *widget)
{
    WindowController &controller = WindowController::instance();
    if (!controller.window())
        controller.setWindow(widget->window());
    return controller;
}
} // namespace

QvDragToMoveArea::QvDragToMoveArea(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    if (child)
        child->setParent(this);
}

QSize QvDragToMoveArea::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QSize(0, 0);
}

void QvDragToMoveArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
}

void QvDragToMoveArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    m_pressed = true;
    m_pressPos = event->position().toPoint();
}

void QvDragToMoveArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    if ((event->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    m_pressed = false;
    controllerOf(this).startDragging();
}

void QvDragToMoveArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void QvDragToMoveArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    event->accept();
    m_pressed = false;
    WindowController &controller = controllerOf(this);
    if (controller.isMaximized())
        controller.unmaximize();
    else
        controller.maximize();
}

QvWindowResizeBorder::QvWindowResizeBorder(QWidget *window, int width)
    : QObject(window)
    , m_window(window)
    , m_width(width)
{
    qApp->installEventFilter(this);
}

Qt::Edges QvWindowResizeBorder::edgesAt(const QPoint &p) const
{
    Qt::Edges edges;
    if (m_window->isMaximized() || m_window->isFullScreen())
        return edges;
    if (p.x() < m_width)
        edges |= Qt::LeftEdge;
    if (p.x() >= m_window->width() - m_width)
        edges |= Qt::RightEdge;
    if (p.y() < m_width)
        edges |= Qt::TopEdge;
    if (p.y() >= m_window->height() - m_width)
        edges |= Qt::BottomEdge;
    return edges;
}

static Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool h = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool v = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (h && v) {
        const bool main = (edges & Qt::LeftEdge && edges & Qt::TopEdge) ||
                          (edges & Qt::RightEdge && edges & Qt::BottomEdge);
        return main ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return h ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

bool QvWindowResizeBorder::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = widget->mapTo(m_window, mouse->position().toPoint());
    const Qt::Edges edges = edgesAt(pos);
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        if (edges && !m_cursorSet) {
            m_window->setCursor(cursorFor(edges));
            m_cursorSet = true;
        } else if (!edges && m_cursorSet) {
            m_window->unsetCursor();
            m_cursorSet = false;
        } else if (edges) {
            m_window->setCursor(cursorFor(edges));
        }
        return false;
    }
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && edges) {
        QWindow *handle = m_window->windowHandle();
        if (handle && handle->startSystemResize(edges))
            return true;
    }
    return false;
}
