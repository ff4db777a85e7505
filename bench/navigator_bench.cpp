// UI-thread cost of opening and closing a modal route over a busy page: the push (barrier,
// placement, disabling the covered page) plus the event processing that follows it, in which
// the shown window lays out and repaints for real; the same for the close. The baseline is one
// full repaint of the same window with nothing pushed.
#include "bench/bench_support.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_card.h"
#include "widgets/qv_container.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"

#include <QApplication>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A page of a few hundred controls, like a settings page or a shelf.
QWidget *busyPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    for (int i = 0; i < 120; ++i) {
        auto *text = new QvText(QStringLiteral("第%1章 标题").arg(i));
        text->setOnTap([] {});
        grid->addWidget(text, i / 6, (i % 6) * 2);
        grid->addWidget(new QvSwitch(i % 2 == 0), i / 6, (i % 6) * 2 + 1);
    }
    return page;
}

QWidget *dialog()
{
    auto *body = new QvContainer(new QvText(QStringLiteral("确定删除这本书吗？")));
    body->setPadding(QMarginsF(24, 30, 24, 30));
    body->setRadius(8);
    return body;
}

struct Scene
{
    Scene()
    {
        window = std::make_unique<QvWindow>();
        window->resize(1050, 720);
        window->start([] { return busyPage(); });
        window->show();
        settle();
    }
    // The next frame: posted layouts and the window's repaint of what changed.
    void settle() { QApplication::processEvents(); }
    std::unique_ptr<QvWindow> window;
};

void BM_FrameBaseline(benchmark::State &state)
{
    Scene scene;
    for (auto _ : state) {
        scene.window->repaint();
        scene.settle();
    }
}
BENCHMARK(BM_FrameBaseline)->Unit(benchmark::kMillisecond);

void BM_OpenModalRoute(benchmark::State &state)
{
    Scene scene;
    for (auto _ : state) {
        Route *route = DialogUtils::pushCenterDialog(dialog());
        scene.settle();
        state.PauseTiming();
        route->close();
        scene.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenModalRoute)->Unit(benchmark::kMillisecond);

void BM_CloseModalRoute(benchmark::State &state)
{
    Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        Route *route = DialogUtils::pushCenterDialog(dialog());
        scene.settle();
        state.ResumeTiming();
        route->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene.settle();
    }
}
BENCHMARK(BM_CloseModalRoute)->Unit(benchmark::kMillisecond);

// The navigator's own work without the frame: push (and close) only.
void BM_PushAndCloseWithoutFrame(benchmark::State &state)
{
    Scene scene;
    for (auto _ : state) {
        Route *route = DialogUtils::pushCenterDialog(dialog());
        route->close();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PushAndCloseWithoutFrame)->Unit(benchmark::kMillisecond);

} // namespace
