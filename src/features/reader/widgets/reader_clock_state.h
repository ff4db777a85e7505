#pragma once

#include "core/utils/observable.h"

#include <QString>
#include <memory>

class ClockTimer;

// The time every reader clock shows, with the one 1-second timer they share: started by the
// first clock on screen, cancelled by the last. UI thread only.
class ReaderClockState
{
public:
    ReaderClockState() = delete;

    // "hh:mm" of the local time on a 12-hour clock without a marker (13:05 is "01:05").
    static Observable<QString> &time();
    static void setTime();

    // A clock came on screen or went away.
    static void clockShown();
    static void clockHidden();

    static int clockCount();
    static bool timerRunning();

private:
    static std::unique_ptr<ClockTimer> &timer();
    static int &count();
};
