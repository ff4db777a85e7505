#include "widgets/qv_drag.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

QPointer<QWidget> &overlay()
{
    static QPointer<QWidget> open;
    return open;
}

// Shows the resize cursor over the whole window; a click on it removes it.
class DragOverlay final : public QWidget
{
public:
    explicit DragOverlay(QWidget *window)
        : QWidget(window)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(Qt::SplitHCursor);
        setGeometry(window->rect());
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        deleteLater();
        overlay() = nullptr;
    }
};

} // namespace

QvDrag::QvDrag(QWidget *child, std::function<void(const QvDragDetails &)> onDragUpdate,
               std::function<void()> onDoubleTap, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_onDragUpdate(std::move(onDragUpdate))
    , m_onDoubleTap(std::move(onDoubleTap))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::SplitHCursor);
    if (child) {
        child->setParent(this);
        // The handle takes the pointer; the child only draws.
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->show();
    }
}

QWidget *QvDrag::openOverlay()
{
    return overlay().data();
}

QSize QvDrag::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QSize(6, 6);
}

void QvDrag::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
}

void QvDrag::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    m_pressed = true;
    m_dragging = false;
    m_last = event->globalPosition();
}

void QvDrag::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    event->accept();
    if (!m_dragging) {
        if ((event->globalPosition() - m_last).manhattanLength() <
            QApplication::startDragDistance() / 2.0)
            return;
        m_dragging = true;
        if (!overlay()) {
            auto *cover = new DragOverlay(window());
            cover->show();
            cover->raise();
            overlay() = cover;
        }
    }
    const QPointF delta = event->globalPosition() - m_last;
    m_last = event->globalPosition();
    if (m_onDragUpdate)
        m_onDragUpdate({delta, event->globalPosition()});
}

void QvDrag::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return QWidget::mouseReleaseEvent(event);
    event->accept();
    endDrag();
}

void QvDrag::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (m_onDoubleTap)
        m_onDoubleTap();
}

void QvDrag::endDrag()
{
    m_pressed = false;
    m_dragging = false;
    if (QWidget *cover = overlay().data()) {
        overlay() = nullptr;
        cover->hide();
        cover->deleteLater();
    }
}
