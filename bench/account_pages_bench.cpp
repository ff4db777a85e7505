// UI-thread work of opening the sign-in dialog and of showing the desktop user page: the push
// plus the event processing in which the window lays out and repaints for real. Baseline in
// the same run: a centred dialog with one line of text pushed the same way.
#include "bench/bench_support.h"

#include "core/setting/kv_store.h"
#include "core/user/user_utils.h"
#include "features/login/login_page.h"
#include "features/user/user_page_desktop.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_text.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
struct Scene
{
    Scene()
    {
        QCoro::waitFor(KvStore::init());
        DialogUtils::setTransitionsEnabled(false);
        window = std::make_unique<QvWindow>();
        window->resize(1050, 720);
        window->start([] { return new QWidget; });
        window->show();
        QApplication::processEvents();
    }
    std::unique_ptr<QvWindow> window;
};

Scene &scene()
{
    static Scene s;
    return s;
}

template <typename Open> void measure(benchmark::State &state, Open open)
{
    Navigator *navigator = scene().window->navigator();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        open(navigator);
        QApplication::processEvents();
        scene().window->repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        navigator->pop();
        QApplication::processEvents();
    }
}

void BM_OpenLoginDialog(benchmark::State &state)
{
    UserUtils::user().set(std::nullopt);
    measure(state, [](Navigator *) { LoginPage::start(); });
}
BENCHMARK(BM_OpenLoginDialog)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShowUserPage(benchmark::State &state)
{
    User user;
    user.token = QStringLiteral("bench");
    user.id = 4711;
    user.nickName = QStringLiteral("写书人");
    user.phone = QStringLiteral("13812345678");
    user.createTime = 1'700'000'000'000;
    UserUtils::user().set(user);
    measure(state, [](Navigator *navigator) { navigator->push(new UserPageDesktop, RouteOptions{}); });
    UserUtils::user().set(std::nullopt);
}
BENCHMARK(BM_ShowUserPage)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BaselinePlainDialog(benchmark::State &state)
{
    measure(state, [](Navigator *) {
        auto *dialog = new QvDialog(new QvText(QStringLiteral("确定删除这本书吗？")));
        DialogUtils::pushCenterDialog(dialog, false);
    });
}
BENCHMARK(BM_BaselinePlainDialog)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
