#include "app/app.h"

#include "app/window_utils.h"
#include "core/font/font_utils.h"
#include "core/setting/orientation_utils.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/screen_utils.h"
#include "features/start/start_page.h"
#include "features/sync/exit_sync_dialog.h"
#include "platform/window_controller.h"
#include "widgets/native_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_dialog/qv_loading_dialog.h"
#include "widgets/qv_title_bar/qv_drag_to_move_area.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QTimer>

namespace {
App *g_app = nullptr;
} // namespace

App::App()
{
    g_app = this;
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    m_window = new QvWindow();
    m_guard = m_window;
    m_window->installEventFilter(this);
    m_border = new QvWindowResizeBorder(m_window);
    // The root's start-up steps run again for every new tree.
    connect(m_window, &QvWindow::restarted, this, [this] { initState(); });

    WindowController &controller = WindowController::instance();
    controller.setWindow(m_window);
    connect(&controller, &WindowController::resized, this,
            [] { unawaited(WindowUtils::saveStateSize()); });
    connect(&controller, &WindowController::maximizedChanged, this,
            [](bool maximized) { WindowUtils::saveStateIsMax(maximized); });
    connect(&controller, &WindowController::fullScreenChanged, this,
            [](bool full) { WindowUtils::saveStateIsFull(full); });
}

App::~App()
{
    WindowController::instance().setWindow(nullptr);
    if (m_guard) {
        m_window->removeEventFilter(this);
        delete m_window;
    }
    g_app = nullptr;
}

App *App::instance()
{
    return g_app;
}

void App::start()
{
    initState();
    m_window->start([] { return new StartPage(); });
}

void App::initState()
{
    // After the first frame: the orientation of the window as it came up.
    QTimer::singleShot(0, this, [this] { updateOrientation(); });
    unawaited(UserUtils::refreshUser());
    unawaitedCall([]() -> QCoro::Task<> {
        co_await FontSettingUtils::initDefaultFontFamily();
        co_await FontSettingUtils::initEditorFontFamily();
    });
}

void App::updateOrientation()
{
    if (!m_guard)
        return;
    const QSize size = m_window->size();
    ScreenUtils::screenSize().set(QSizeF(size));
    OrientationUtils::orientation().set(size.width() > size.height() ? Orientation::landscape
                                                                     : Orientation::portrait);
}

bool App::eventFilter(QObject *watched, QEvent *event)
{
    if (m_guard && watched == m_guard.data() && event->type() == QEvent::Resize) {
        // After the next frame, as the toolkit would report new metrics.
        QTimer::singleShot(0, this, [this] { updateOrientation(); });
    }
    return QObject::eventFilter(watched, event);
}

bool App::hasNavigatorContext() const
{
    return AppNavigation::navigator() != nullptr;
}

void App::showExitSyncDialog(std::function<void()> onExit, std::function<void()> onCancel)
{
    ExitSyncDialog(std::move(onExit), std::move(onCancel)).show();
}

QCoro::Task<> App::duringLoading(QString message, std::function<QCoro::Task<>()> step)
{
    QvLoadingDialog loading(message, false);
    QCoro::Task<> running = loading.during(std::move(step));
    co_await std::move(running);
}

void App::restartViewTree()
{
    if (!m_guard)
        return;
    m_window->restart();
}

QCoro::Task<> App::hardQuit()
{
    co_await NativeUtils::hardQuit();
}
