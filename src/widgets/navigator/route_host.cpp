#include "widgets/navigator/route_host.h"

#include "widgets/navigator/navigator.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

RouteHost::RouteHost(Route *route, QWidget *parent)
    : QWidget(parent)
    , m_route(route)
{
    setFocusPolicy(Qt::StrongFocus);
    // Modal hosts catch every press over the barrier so nothing below is reached.
    setAttribute(Qt::WA_NoSystemBackground);
}

QRect RouteHost::contentRect() const
{
    QWidget *content = m_route ? m_route->content() : nullptr;
    if (!content || !m_route->isModal() || m_route->options().placement == ModalPlacement::Fill)
        return rect();
    const QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint());
    if (m_route->options().placement == ModalPlacement::Center) {
        int w = qMin(qMax(hint.width(), content->minimumWidth()), width());
        int h = content->hasHeightForWidth() ? content->heightForWidth(w) : hint.height();
        h = qMin(qMax(h, content->minimumHeight()), height());
        return QRect((width() - w) / 2, (height() - h) / 2, w, h);
    }
    // Bottom sheet: full width unless the sheet caps its own width.
    int w = content->maximumWidth() < QWIDGETSIZE_MAX ? qMin(content->maximumWidth(), width())
                                                      : width();
    int h = content->hasHeightForWidth() ? content->heightForWidth(w) : hint.height();
    h = qMin(qMax(h, content->minimumHeight()), height());
    const int y = height() - h + static_cast<int>(m_slide * h);
    return QRect((width() - w) / 2, y, w, h);
}

void RouteHost::layoutContent()
{
    if (QWidget *content = m_route ? m_route->content() : nullptr)
        content->setGeometry(contentRect());
}

void RouteHost::animateIn(int durationMs)
{
    if (durationMs <= 0)
        return;
    m_slide = 1;
    layoutContent();
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_slide = value.toReal();
        layoutContent();
    });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RouteHost::animateOutAndDelete(int durationMs)
{
    if (m_animation)
        m_animation->stop();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (durationMs <= 0) {
        hide();
        deleteLater();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(m_slide);
    animation->setEndValue(1.0);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::InCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_slide = value.toReal();
        layoutContent();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RouteHost::paintEvent(QPaintEvent *)
{
    if (!m_route || !m_route->isModal())
        return;
    QColor barrier = m_route->options().barrierColor;
    if (barrier.alpha() == 0)
        return;
    if (m_slide > 0)
        barrier.setAlphaF(barrier.alphaF() * static_cast<float>(1 - m_slide));
    QPainter(this).fillRect(rect(), barrier);
}

bool RouteHost::isBottomSheet() const
{
    return m_route && m_route->isModal() && m_route->options().placement == ModalPlacement::Bottom;
}

void RouteHost::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_route || !m_route->isModal() || !m_route->isCurrent())
        return;
    QWidget *content = m_route->content();
    if (content && content->geometry().contains(event->position().toPoint())) {
        // A press the sheet's own controls did not take may start a drag down.
        if (isBottomSheet() && event->button() == Qt::LeftButton && !m_animation) {
            m_dragFrom = event->globalPosition().y();
            m_dragClock.start();
        }
        return;
    }
    m_route->navigator()->maybePop(m_route);
}

void RouteHost::mouseMoveEvent(QMouseEvent *event)
{
    QWidget *content = m_route ? m_route->content() : nullptr;
    if (!m_dragFrom || !content || content->height() <= 0)
        return QWidget::mouseMoveEvent(event);
    const qreal down = event->globalPosition().y() - *m_dragFrom;
    m_slide = qBound<qreal>(0, down / content->height(), 1);
    layoutContent();
    update();
}

void RouteHost::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragFrom || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const qreal down = event->globalPosition().y() - *m_dragFrom;
    const qreal speed = down / qMax<qint64>(1, m_dragClock.elapsed());
    m_dragFrom.reset();
    if (m_slide <= 0)
        return;
    if (m_route && m_route->isCurrent() && (m_slide > kCloseShare || speed > kFlingSpeed))
        m_route->navigator()->maybePop(m_route);
    else
        slideBack();
}

void RouteHost::slideBack()
{
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(m_slide);
    animation->setEndValue(0.0);
    animation->setDuration(200);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_slide = value.toReal();
        layoutContent();
        update();
    });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RouteHost::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_route && m_route->isModal() && m_route->isCurrent()) {
        event->accept();
        m_route->navigator()->maybePop(m_route);
        return;
    }
    QWidget::keyPressEvent(event);
}

void RouteHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

bool RouteHost::event(QEvent *event)
{
    // A sheet or dialog whose content changes size is placed again.
    if (event->type() == QEvent::LayoutRequest)
        layoutContent();
    return QWidget::event(event);
}
