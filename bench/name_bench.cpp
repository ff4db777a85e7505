// The name generator: reading and checking the pool file (baseline: reading the resource's
// bytes alone), one run of 21 names for each kind (baseline: 21 parts picked from one pool with
// the same random source), and the window: opening it with its first tab painted and switching
// tabs (baseline: one full repaint of the same window with nothing pushed).
#include "bench/bench_support.h"
#include "features/find/name/name_page.h"
#include "features/find/name/name_random.h"
#include "features/find/name/name_utils.h"
#include "features/find/name/pools/name_pools.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

QByteArray poolBytes()
{
    NamePools::instance(); // registers the resource
    QFile file(QString::fromLatin1(NamePools::kResourcePath));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void BM_PoolFileReadBaseline(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(poolBytes());
}
BENCHMARK(BM_PoolFileReadBaseline)->Unit(benchmark::kMicrosecond);

void BM_PoolFileLoadAndCheck(benchmark::State &state)
{
    for (auto _ : state) {
        NamePools pools = NamePools::parse(poolBytes());
        benchmark::DoNotOptimize(pools.listNames().size());
    }
}
BENCHMARK(BM_PoolFileLoadAndCheck)->Unit(benchmark::kMicrosecond);

void BM_NamesBaseline(benchmark::State &state)
{
    const NamePool &pool =
        *NamePools::instance().list(QStringLiteral("personal.chinese.given.woman")).first();
    for (auto _ : state) {
        PlatformNameRandom random;
        QStringList names;
        for (int i = 0; i < 21; ++i)
            names.append(pool.names.at(random.uniform(static_cast<int>(pool.names.size()))));
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_NamesBaseline)->Unit(benchmark::kMicrosecond);

const std::pair<const char *, std::function<QStringList()>> kKinds[] = {
    {"personal chinese noLimit",
     [] {
         return NameUtils::generatePersonalNames(PersonalType::chinese, Sex::noLimit, {}, {});
     }},
    {"personal western",
     [] {
         return NameUtils::generatePersonalNames(PersonalType::western, Sex::woman, {}, {});
     }},
    {"place",
     [] {
         return NameUtils::generatePlaceNames(PlaceType::chinese, {});
     }},
    {"faction",
     [] {
         return NameUtils::generateFactionNames({});
     }},
    {"equipment",
     [] {
         return NameUtils::generateEquipmentNames(EquipmentType::weapon, {});
     }},
    {"skill",
     [] {
         return NameUtils::generateSkillNames({});
     }},
    {"monster",
     [] {
         return NameUtils::generateMonsterNames({});
     }},
    {"item pill",
     [] {
         return NameUtils::generateItemNames(ItemType::pill, {});
     }},
};

void BM_Names(benchmark::State &state)
{
    const auto &kind = kKinds[state.range(0)];
    state.SetLabel(kind.first);
    NamePools::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(kind.second());
}
BENCHMARK(BM_Names)->DenseRange(0, std::size(kKinds) - 1)->Unit(benchmark::kMicrosecond);

struct Scene
{
    Scene()
    {
        DialogUtils::setTransitionsEnabled(false);
        window = std::make_unique<QvWindow>();
        window->resize(1050, 720);
        window->start([] { return new QWidget; });
        window->show();
        NamePools::instance();
        settle();
    }
    // The next frame: posted layouts and the window's repaint of what changed.
    void settle()
    {
        QApplication::processEvents();
        window->repaint();
    }
    std::unique_ptr<QvWindow> window;
};

void BM_WindowFrameBaseline(benchmark::State &state)
{
    Scene scene;
    for (auto _ : state)
        scene.settle();
}
BENCHMARK(BM_WindowFrameBaseline)->Unit(benchmark::kMillisecond);

void BM_OpenNameWindow(benchmark::State &state)
{
    Scene scene;
    for (auto _ : state) {
        Route *route = DialogUtils::pushCenterDialog(new NamePageState);
        scene.settle();
        state.PauseTiming();
        route->close();
        scene.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenNameWindow)->Unit(benchmark::kMillisecond);

void BM_SwitchNameTab(benchmark::State &state)
{
    Scene scene;
    auto *dialog = new NamePageState;
    DialogUtils::pushCenterDialog(dialog);
    scene.settle();
    int tab = 0;
    for (auto _ : state) {
        tab = (tab + 1) % 7;
        dialog->showTab(tab);
        scene.settle();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchNameTab)->Unit(benchmark::kMillisecond);

} // namespace
