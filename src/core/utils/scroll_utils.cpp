#include "core/utils/scroll_utils.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QPropertyAnimation>
#include <QTimer>

QCoro::Task<> ScrollUtils::scrollToEnd(QPointer<QObject> controller)
{
    QTimer frame;
    frame.setSingleShot(true);
    frame.start(0);
    co_await frame;
    if (!controller)
        co_return;
    const int end = controller->property("maximum").toInt();
    if (controller->property("value").toInt() != end) {
        auto *animation = new QPropertyAnimation(controller.data(), "value", controller.data());
        animation->setDuration(kScrollToEndMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setEndValue(end);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        co_await qCoro(animation, &QAbstractAnimation::finished);
    }
    if (controller)
        controller->setProperty("value", controller->property("maximum"));
}
