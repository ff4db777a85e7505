#include "widgets/qv_hover.h"

QvHover::QvHover(Builder builder, QWidget *parent)
    : QWidget(parent)
    , m_builder(std::move(builder))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
    rebuild();
}

void QvHover::rebuild()
{
    // Later: the old child may be the very widget the enter or leave event is being sent to.
    if (m_child) {
        m_child->hide();
        m_child->deleteLater();
    }
    m_child = m_builder ? m_builder(this, m_hovered) : nullptr;
    if (m_child) {
        m_child->setParent(this);
        m_child->setGeometry(rect());
        m_child->show();
    }
    updateGeometry();
}

QSize QvHover::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QSize();
}

void QvHover::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (!m_hovered) {
        m_hovered = true;
        rebuild();
    }
}

void QvHover::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_hovered) {
        m_hovered = false;
        rebuild();
    }
}

void QvHover::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
}
