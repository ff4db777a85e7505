#include "widgets/qv_title_bar/qv_title_bar_tap_target.h"

#include <QMouseEvent>

QvTitleBarTapTarget::QvTitleBarTapTarget(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{}

void QvTitleBarTapTarget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    m_pressed = true;
}

void QvTitleBarTapTarget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool pressed = m_pressed;
    m_pressed = false;
    if (pressed && rect().contains(event->position().toPoint()) && m_onTap) {
        event->accept();
        const auto onTap = m_onTap;
        onTap();
    }
}
