#include "widgets/scroll_utils.h"

#include <QAbstractScrollArea>
#include <QCoroTimer>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTimer>

void ScrollUtils::alwaysBouncingScrollPhysics(QAbstractScrollArea *area)
{
    if (!QScroller::hasScroller(area->viewport()))
        return;
    QScroller *scroller = QScroller::scroller(area->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    const QVariant off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, off);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, off);
    scroller->setScrollerProperties(properties);
}

namespace {
QCoro::Task<> waitMs(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}
} // namespace

QCoro::Task<> ScrollUtils::scrollToEnd(QAbstractScrollArea *area)
{
    QPointer<QAbstractScrollArea> guard(area);
    co_await waitMs(0); // after the next frame
    if (!guard)
        co_return;
    QScrollBar *bar = guard->verticalScrollBar();
    auto *animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(kScrollToEndMs);
    animation->setEasingCurve(QEasingCurve::OutQuad);
    animation->setEndValue(bar->maximum());
    QPointer<QPropertyAnimation> running(animation);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    // The animation is owned by the scroll bar, so it goes when the area does.
    co_await waitMs(kScrollToEndMs);
    if (!guard)
        co_return;
    // The animation's clock and this timer are not in step: a last frame still to come
    // would pull the bar back from the end set here, so it is stopped first.
    if (running)
        running->stop();
    guard->verticalScrollBar()->setValue(guard->verticalScrollBar()->maximum());
}

QScrollArea *ScrollUtils::clearVerticalArea(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // After setWidget, which turns the filling on: the page colour shows through.
    content->setAutoFillBackground(false);
    return scroll;
}
