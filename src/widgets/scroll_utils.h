#pragma once

#include <QCoroTask>

class QAbstractScrollArea;
class QScrollArea;
class QWidget;

// Scrolling helpers shared by the lists and grids of the application. UI thread only.
class ScrollUtils final
{
public:
    ScrollUtils() = delete;

    static constexpr int kScrollToEndMs = 100;

    // Desktop scroll physics: scrolling always allowed, a hard stop at the edges (no bounce,
    // also where a kinetic scroller is attached).
    static void alwaysBouncingScrollPhysics(QAbstractScrollArea *area);

    // After the next event-loop turn, while area still exists: animates its vertical scroll bar
    // to the end over 100 ms, easing out, then jumps to the end once more, in case the content
    // grew meanwhile.
    static QCoro::Task<> scrollToEnd(QAbstractScrollArea *area);

    // A frameless vertical scroll area around content, resized with it and painting nothing
    // itself, so the page colour shows through.
    static QScrollArea *clearVerticalArea(QWidget *content);
};
