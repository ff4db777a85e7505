#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

// Scrolling helpers. A scroll controller is any object with the integer properties "value" and
// "maximum" (a scroll bar), so the rule stays free of widgets.
class ScrollUtils
{
public:
    static constexpr int kScrollToEndMs = 100;

    // After the next turn of the event loop, when the controller is still there, animates its
    // value to the maximum over 100 ms (ease-out), then jumps to the maximum once more, in case
    // the extent grew meanwhile.
    static QCoro::Task<> scrollToEnd(QPointer<QObject> controller);
};
