// Entry point of every benchmark: a QApplication on the offscreen platform in a temporary
// home. "--qv_smoke" (used by ctest) asks the benchmarks for small inputs.
#include "app/composition_root.h"
#include "bench/bench_support.h"
#include "core/utils/controller_registry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <stdexcept>
#include <vector>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <ctime>
#endif

namespace {
bool g_smoke = false;
}

bool BenchSupport::smoke()
{
    return g_smoke;
}

double BenchSupport::threadCpuMs()
{
#if defined(Q_OS_WIN)
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto ticks = [](FILETIME t) {
        return (quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return double(ticks(kernel) + ticks(user)) / 1e4;
#else
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
#endif
}

void BenchSupport::reportMedian(benchmark::State &state, std::vector<double> samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    state.counters["p50_ms"] = samples[samples.size() / 2];
    state.counters["max_ms"] = samples.back();
}

void BenchSupport::typeKey(QWidget *target, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void BenchSupport::runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BenchSupport::waitUntil(const std::function<bool()> &done, const char *what, int limitMs)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > limitMs)
            throw std::runtime_error(what);
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

int main(int argc, char **argv)
{
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--qv_smoke") == 0)
            g_smoke = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qv-bench-XXXXXX"));
    const QByteArray root = QFile::encodeName(home.path());
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/share");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    // The benchmarks keep their fixtures in folders that live as long as the process; inside
    // the home they go when it does, instead of piling up in the system's temporary folder.
    QDir().mkpath(home.filePath(QStringLiteral("tmp")));
    qputenv("TMPDIR", root + "/tmp");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(count, args.data());
    QApplication::setApplicationName(QStringLiteral("quorvel"));
    // The screens reach what they call up through the same wiring as in the application.
    CompositionRoot::installServices();
    CompositionRoot::installScreens();
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Controllers a benchmark left registered go while the application still stands: from
    // the exit handlers their last signals would reach widgets of a gone application.
    ControllerRegistry::clear();
    return 0;
}
