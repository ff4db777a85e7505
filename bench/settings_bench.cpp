// The appearance dialog and the app lock, measured as the writer meets them.
// Appearance: a tap on "深色" (and back) and one step of the text-scale slider, each with the
// repaint of the whole window that follows (main window on the settings page, the dialog on
// top); the baseline is a full repaint of the same window with nothing changed. Counters give
// the 95th percentile of the iterations in milliseconds.
// Lock: one check of a code against the stored digest (the worker's cost, slow on purpose),
// against one plain SHA-256 of the same input; and the UI thread's longest pause while a check
// runs on the worker pool, against the same wait with no check.
#include "bench/bench_support.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "core/utils/path_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "features/lock/lock_digest.h"
#include "features/lock/lock_utils.h"
#include "features/main/main_page_desktop.h"
#include "features/main/main_page_logic.h"
#include "features/settings/theme/theme_page.h"
#include "widgets/navigator/qv_window.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {
void setUpStore()
{
    static const bool done = [] {
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        QCoro::waitFor(WorkerMangerUtils::init());
        MainPageLogic::setStartupTasksForTest(MainPageLogic::StartupTasks{});
        return true;
    }();
    Q_UNUSED(done)
}

struct Scene
{
    Scene()
    {
        setUpStore();
        SettingUtils::themeMode().setValue(ThemeMode::light);
        Settings::textScaler().setScale(1.0);
        window = std::make_unique<QvWindow>();
        window->resize(1050, 720);
        window->start([] { return new MainPageDesktop; });
        window->show();
        settle();
        auto *main = qobject_cast<MainPageDesktop *>(window->findChild<MainPageDesktop *>());
        QCoro::waitFor(main->logic()->jumpToPage(MainPageLogic::kSetting));
        ThemePage::start();
        settle();
    }
    ~Scene()
    {
        window.reset();
        ControllerRegistry::clear();
    }
    void settle() { QApplication::processEvents(); }
    void frame()
    {
        window->repaint();
        settle();
    }
    std::unique_ptr<QvWindow> window;
};

// Times each iteration and reports the 95th percentile.
template <typename Step> void timed(benchmark::State &state, Step step)
{
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        step();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p95_ms"] = ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

void BM_AppearanceFrameBaseline(benchmark::State &state)
{
    Scene scene;
    timed(state, [&] { scene.frame(); });
}
BENCHMARK(BM_AppearanceFrameBaseline)->Unit(benchmark::kMillisecond);

void BM_TapDarkAndBack(benchmark::State &state)
{
    Scene scene;
    bool dark = false;
    timed(state, [&] {
        dark = !dark;
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        scene.frame();
    });
}
BENCHMARK(BM_TapDarkAndBack)->Unit(benchmark::kMillisecond);

void BM_SliderStep(benchmark::State &state)
{
    Scene scene;
    bool up = false;
    timed(state, [&] {
        up = !up;
        Settings::textScaler().setScale(up ? 1.05 : 1.0);
        scene.frame();
    });
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMillisecond);

void BM_LockDigestCheck(benchmark::State &state)
{
    const QString stored = *LockDigest::make(QStringLiteral("1234"));
    for (auto _ : state)
        benchmark::DoNotOptimize(LockDigest::matches(stored, QStringLiteral("1234")));
    state.counters["iterations"] = LockDigest::kIterations;
}
BENCHMARK(BM_LockDigestCheck)->Unit(benchmark::kMillisecond);

void BM_PlainSha256Baseline(benchmark::State &state)
{
    const QByteArray input = QByteArray(16, 'x') + "1234";
    for (auto _ : state)
        benchmark::DoNotOptimize(QCryptographicHash::hash(input, QCryptographicHash::Sha256));
}
BENCHMARK(BM_PlainSha256Baseline)->Unit(benchmark::kMicrosecond);

// The longest gap between two turns of the UI loop while waiting for checkCode (or for the
// same time without it).
double longestPause(bool withCheck)
{
    bool done = false;
    if (withCheck) {
        unawaitedCall([&done]() -> QCoro::Task<> {
            // A named task: GCC 12 destroys a temporary operand of co_await twice.
            QCoro::Task<bool> check = LockUtils::matches(QStringLiteral("1234"));
            co_await std::move(check);
            done = true;
        });
    } else {
        QTimer::singleShot(150, [&done] { done = true; });
    }
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    }
    return longest / 1e6;
}

void lockPause(benchmark::State &state, bool withCheck)
{
    setUpStore();
    if (!LockUtils::isOpenLock())
        SettingUtils::lockPassword().setValue(*LockDigest::make(QStringLiteral("1234")));
    double worst = 0;
    for (auto _ : state)
        worst = std::max(worst, longestPause(withCheck));
    state.counters["max_pause_ms"] = worst;
}

void BM_UiPauseWhileCheckingCode(benchmark::State &state)
{
    lockPause(state, true);
}
BENCHMARK(BM_UiPauseWhileCheckingCode)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_UiPauseIdleBaseline(benchmark::State &state)
{
    lockPause(state, false);
}
BENCHMARK(BM_UiPauseIdleBaseline)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
