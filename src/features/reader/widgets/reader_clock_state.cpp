#include "features/reader/widgets/reader_clock_state.h"

#include "core/utils/clock.h"
#include "core/utils/time_utils.h"

#include <QCoreApplication>

Observable<QString> &ReaderClockState::time()
{
    static Observable<QString> value;
    return value;
}

void ReaderClockState::setTime()
{
    time().set(TimeUtils::msToStr(TimeUtils::now(), QStringLiteral("hh:mm")));
}

std::unique_ptr<ClockTimer> &ReaderClockState::timer()
{
    static std::unique_ptr<ClockTimer> value;
    return value;
}

int &ReaderClockState::count()
{
    static int value = 0;
    return value;
}

void ReaderClockState::clockShown()
{
    setTime();
    if (!timer())
        timer() = Clock::current().start(1000, true, QCoreApplication::instance(), &setTime);
    ++count();
}

void ReaderClockState::clockHidden()
{
    if (count() == 0)
        return;
    if (--count() == 0 && timer()) {
        timer()->stop();
        timer().reset();
    }
}

int ReaderClockState::clockCount()
{
    return count();
}

bool ReaderClockState::timerRunning()
{
    return timer() && timer()->isActive();
}
