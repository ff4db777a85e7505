#include "widgets/qv_stack.h"

#include "widgets/qv_geometry.h"

#include <QEvent>

QvStack::QvStack(const QList<QWidget *> &children, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    for (QWidget *child : children)
        addChild(child);
}

void QvStack::addChild(QWidget *child)
{
    child->setParent(this);
    m_children.append(child);
    child->show();
    place();
}

QSize QvStack::sizeHint() const
{
    QSize size(0, 0);
    for (QWidget *child : m_children) {
        if (!QvLayoutProps::position(child))
            size = size.expandedTo(child->sizeHint());
    }
    return size;
}

void QvStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool QvStack::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::event(event);
}

void QvStack::place()
{
    for (QWidget *child : std::as_const(m_children)) {
        const std::optional<Position> position = QvLayoutProps::position(child);
        if (!position) {
            child->setGeometry(rect());
            continue;
        }
        const QSize hint = child->sizeHint();
        qreal w = hint.width();
        qreal h = hint.height();
        if (position->left && position->right)
            w = width() - *position->left - *position->right;
        if (position->top && position->bottom)
            h = height() - *position->top - *position->bottom;
        const qreal x = position->left ? *position->left
                                       : (position->right ? width() - *position->right - w : 0);
        const qreal y = position->top ? *position->top
                                      : (position->bottom ? height() - *position->bottom - h : 0);
        child->setGeometry(QRectF(x, y, w, h).toRect());
        child->raise();
    }
}

QvStatusBar::QvStatusBar(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(10);
}

QvKeepAliveWrapper::QvKeepAliveWrapper(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (child) {
        child->setParent(this);
        child->show();
    }
}

QSize QvKeepAliveWrapper::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QSize();
}

void QvKeepAliveWrapper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
}
