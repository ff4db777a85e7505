#include "features/editor/modules/speed/speed_utils.h"

#include "core/database/tb_stat/stat_helper.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock.h"
#include "core/utils/time_utils.h"
#include "core/utils/toast_utils.h"
// tag_logic.h holds a guarded pointer to a scroll area it only declares.
#include "features/editor/tag_page/tag_logic.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"

#include <QAbstractScrollArea>
#include <QObject>
#include <algorithm>
#include <memory>

namespace {

struct Run
{
    std::unique_ptr<ClockTimer> speedTimer;
    bool starting = false;
    int idleSeconds = 0;
    qint64 startDay = 0;
    QList<Stat> startStats;
    // Counts the resets, so that a start read or a tick that was waiting on the store when the
    // run was reset does not bring old figures back.
    quint64 generation = 0;
    // The timers' context: their callbacks never outlive it.
    QObject context;
    Observable<SpeedState> state{SpeedState::ready};
    Observable<qint64> curWordCount{0};
    Observable<qint64> curWriteDuration{0};
    Observable<qint64> curIdleDuration{0};
    Observable<qint64> curSpeed{0};
    Observable<qint64> curSpeedMinute{0};
};

Run &run()
{
    static Run instance;
    return instance;
}

void updateState()
{
    run().state.set(SpeedUtils::state());
}

void apply(const SpeedUtils::Figures &figures)
{
    Run &r = run();
    r.curWordCount.set(figures.wordCount);
    r.curWriteDuration.set(figures.writeDuration);
    r.curIdleDuration.set(figures.idleDuration);
    r.curSpeed.set(figures.speed);
    r.curSpeedMinute.set(figures.speedMinute);
}

} // namespace

SpeedState SpeedUtils::stateOf(int idleSeconds)
{
    if (idleSeconds <= kWriteSeconds)
        return SpeedState::speeding;
    if (idleSeconds <= kIdleSeconds)
        return SpeedState::idling;
    return SpeedState::paused;
}

SpeedState SpeedUtils::state()
{
    return isRunning() ? stateOf(run().idleSeconds) : SpeedState::ready;
}

bool SpeedUtils::isRunning()
{
    return run().speedTimer != nullptr;
}

const Observable<SpeedState> &SpeedUtils::stateObservable()
{
    return run().state;
}

int SpeedUtils::idleSeconds()
{
    return run().idleSeconds;
}

qint64 SpeedUtils::startDay()
{
    return run().startDay;
}

const QList<Stat> &SpeedUtils::startStats()
{
    return run().startStats;
}

Observable<qint64> &SpeedUtils::curWordCount()
{
    return run().curWordCount;
}

Observable<qint64> &SpeedUtils::curWriteDuration()
{
    return run().curWriteDuration;
}

Observable<qint64> &SpeedUtils::curIdleDuration()
{
    return run().curIdleDuration;
}

Observable<qint64> &SpeedUtils::curSpeed()
{
    return run().curSpeed;
}

Observable<qint64> &SpeedUtils::curSpeedMinute()
{
    return run().curSpeedMinute;
}

QCoro::Task<> SpeedUtils::tryStartSpeedService()
{
    Run &r = run();
    r.idleSeconds = 0;
    updateState();
    if (r.speedTimer || r.starting)
        co_return;
    r.starting = true;
    const quint64 generation = r.generation;
    const qint64 day = TimeUtils::today();
    QList<Stat> start;
    try {
        start = co_await StatHelper::queryCurDeviceStat(day, day);
    } catch (...) {
        if (r.generation == generation)
            r.starting = false;
        throw;
    }
    if (r.generation != generation)
        co_return; // reset while the start rows were read; the next change starts afresh
    r.starting = false;
    r.startDay = day;
    r.startStats = start;
    r.speedTimer =
        Clock::current().start(kTickMs, true, &r.context, [] { unawaited(SpeedUtils::tick()); });
    updateState();
}

QCoro::Task<> SpeedUtils::tick()
{
    Run &r = run();
    if (!r.speedTimer)
        co_return;
    const quint64 generation = r.generation;
    r.idleSeconds += 1;
    const SpeedState current = stateOf(r.idleSeconds);
    updateState();
    if (current == SpeedState::speeding)
        co_await StatHelper::recordToday(0, 0, kTickMs, 0);
    else if (current == SpeedState::idling)
        co_await StatHelper::recordToday(0, 0, 0, kTickMs);
    if (r.generation != generation)
        co_return;
    const QList<Stat> rows =
        co_await StatHelper::queryCurDeviceStat(r.startDay, TimeUtils::today());
    if (r.generation != generation)
        co_return;
    showFiguresOf(rows);
}

void SpeedUtils::showFiguresOf(const QList<Stat> &rows)
{
    apply(figuresOf(rows, run().startStats, SettingUtils::isOnlyTextMode().getValue()));
}

void SpeedUtils::install()
{
    TagLogic::setChapterTypedHandler([] { unawaited(SpeedUtils::tryStartSpeedService()); });
}

void SpeedUtils::uninstall()
{
    TagLogic::setChapterTypedHandler({});
    stopSpeedService();
}

void SpeedUtils::stopSpeedService()
{
    Run &r = run();
    r.generation += 1;
    r.speedTimer.reset();
    r.starting = false;
    r.idleSeconds = 0;
    r.startStats.clear();
    apply({});
    updateState();
}

void SpeedUtils::showResetDialog()
{
    auto *dialog = new QvConfirmDialog(QStringLiteral("提示"), QStringLiteral("是否重置本次计速？"),
                                       false, false, QStringLiteral("取消"), QStringLiteral("确定"),
                                       [](QvConfirmDialog &self) {
                                           self.closeDialog();
                                           stopSpeedService();
                                           ToastUtils::show(QStringLiteral("已重置本次计速"));
                                       });
    unawaited(dialog->show());
}

SpeedUtils::Figures SpeedUtils::figuresOf(const QList<Stat> &rows, const QList<Stat> &start,
                                          bool onlyText)
{
    struct Sums
    {
        qint64 idle = 0;
        qint64 write = 0;
        qint64 all = 0;
        qint64 txt = 0;
    };
    auto sum = [](const QList<Stat> &list) {
        Sums s;
        for (const Stat &row : list) {
            s.idle += row.idleDuration;
            s.write += row.writeDuration;
            s.all += row.wordsAllInput;
            s.txt += row.wordsTxtInput;
        }
        return s;
    };
    const Sums now = sum(rows);
    const Sums before = sum(start);
    Figures f;
    f.wordCount = std::max<qint64>(0, onlyText ? now.txt - before.txt : now.all - before.all);
    f.writeDuration = std::max<qint64>(0, now.write - before.write);
    f.idleDuration = std::max<qint64>(0, now.idle - before.idle);
    if (f.writeDuration >= 1) {
        // Integer arithmetic truncates exactly where a real division would be cut toward zero.
        f.speed = f.wordCount * 3'600'000 / f.writeDuration;
        f.speedMinute = f.wordCount * 60'000 / f.writeDuration;
    }
    return f;
}

qint64 SpeedUtils::shownSpeed()
{
    return Settings::editorSpeed().isHourUnit.getValue() ? curSpeed().get()
                                                         : curSpeedMinute().get();
}

QString SpeedUtils::shownSpeedUnit()
{
    return Settings::editorSpeed().isHourUnit.getValue() ? QStringLiteral("字/时")
                                                         : QStringLiteral("字/分");
}

void SpeedUtils::watchShown(const QObject *context, const std::function<void()> &onChange)
{
    stateObservable().watch(context, onChange);
    curWordCount().watch(context, onChange);
    curWriteDuration().watch(context, onChange);
    curIdleDuration().watch(context, onChange);
    curSpeed().watch(context, onChange);
    curSpeedMinute().watch(context, onChange);
    Settings::editorSpeed().isHourUnit.observable().watch(context, onChange);
}
