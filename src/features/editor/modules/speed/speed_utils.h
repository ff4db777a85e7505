#pragma once

#include "core/database/tb_stat/stat.h"
#include "core/utils/observable.h"
#include "features/editor/modules/speed/speed_state.h"

#include <QCoroTask>
#include <QList>
#include <functional>

// The typing-speed run of the process: started by the first change of a chapter body, ticking
// once a second on the application clock until the writer resets it (closing the editor does
// not stop it). Every tick books its second into this device's statistics row of today as
// writing time (the first 30 s after a change) or idle time (up to 1200 s), then reads the
// figures back from the rows of the start day to today, less the start day's rows as they were
// when the run began. UI thread only.
class SpeedUtils final
{
public:
    SpeedUtils() = delete;

    // Seconds after a change that still count as writing, and up to which idle time is booked.
    static constexpr int kWriteSeconds = 30;
    static constexpr int kIdleSeconds = 1200;
    static constexpr qint64 kTickMs = 1000;

    // Called on every change of a chapter body: resets the idle count and starts a run when
    // none is running or being started (one ticker however many calls arrive meanwhile).
    static QCoro::Task<> tryStartSpeedService();
    // Plugs the run into the chapter tabs: every committed change of a chapter body (never of a
    // related note or a note) calls tryStartSpeedService. uninstall() unplugs it and ends the
    // run, before the application object goes.
    static void install();
    static void uninstall();
    // Ends the run and zeroes every figure; a tick still waiting on the store is dropped.
    static void stopSpeedService();
    // "提示" / "是否重置本次计速？"; "确定" resets and shows "已重置本次计速".
    static void showResetDialog();

    // One tick (the ticker runs it every second; tests call it to tick now). Ticks may overlap:
    // each books its own second.
    static QCoro::Task<> tick();

    static bool isRunning();
    static SpeedState state();
    // The state as an observable, for the views; it follows every tick, change and reset.
    static const Observable<SpeedState> &stateObservable();
    static int idleSeconds();
    static qint64 startDay();
    static const QList<Stat> &startStats();

    static Observable<qint64> &curWordCount();
    static Observable<qint64> &curWriteDuration();
    static Observable<qint64> &curIdleDuration();
    static Observable<qint64> &curSpeed();
    static Observable<qint64> &curSpeedMinute();

    // The speed the views show and its unit: per hour ("字/时") while "isHourUnit" is on, else
    // per minute ("字/分"). Both figures are computed every tick; the unit only picks one.
    static qint64 shownSpeed();
    static QString shownSpeedUnit();
    // Calls onChange (tied to context's lifetime) whenever what the speed views show may have
    // changed: the state, a figure or the unit.
    static void watchShown(const QObject *context, const std::function<void()> &onChange);

    // The state of an idle count while a run is active.
    static SpeedState stateOf(int idleSeconds);

    struct Figures
    {
        qint64 wordCount = 0;
        qint64 writeDuration = 0;
        qint64 idleDuration = 0;
        qint64 speed = 0;
        qint64 speedMinute = 0;
        bool operator==(const Figures &) const = default;
    };
    // The figures of the rows since the start day, less the start rows; onlyText counts words
    // without symbols. Counts and durations never below 0; speeds truncated, 0 without writing.
    static Figures figuresOf(const QList<Stat> &rows, const QList<Stat> &start, bool onlyText);
    // A tick's work on the UI thread once its rows came back: the figures of the rows since the
    // run's start, set for every view that watches them.
    static void showFiguresOf(const QList<Stat> &rows);
};
