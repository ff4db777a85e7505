#include "app/app.h"

#include "app/window_utils.h"
#include "core/app/app_utils.h"
#include "core/document/chapter_document_service.h"
#include "core/font/font_utils.h"
#include "core/setting/orientation_utils.h"
#include "core/user/user_prompts.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/catch_utils.h"
#include "core/utils/open_utils.h"
#include "core/utils/screen_utils.h"
#include "core/utils/time_utils.h"
#include "features/editor/modules/speed/speed_utils.h"
#include "features/main/unsaved_chapters_dialog.h"
#include "features/start/start_page.h"
#include "features/sync/exit_sync_dialog.h"
#include "features/user/account_prompts.h"
#include "platform/native_channel.h"
#include "platform/window_controller.h"
#include "widgets/dialog/qv_file_import_ui.h"
#include "widgets/native_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_loading_dialog.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_page.h"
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
    controller.setCloseHandler([] { unawaited(AppUtils::handleWindowClose()); });
    connect(&controller, &WindowController::resized, this,
            [] { unawaited(WindowUtils::saveStateSize()); });
    connect(&controller, &WindowController::maximizedChanged, this,
            [](bool maximized) { WindowUtils::saveStateIsMax(maximized); });
    connect(&controller, &WindowController::fullScreenChanged, this,
            [](bool full) { WindowUtils::saveStateIsFull(full); });

    AppHost::setWindowControl(&m_control);
    AppHost::setShell(this);
    QvPage::setExitHandler([] { unawaited(AppUtils::exitApp(true)); });
    QvFileImportUi::install();

    TimeUtils::setClockWarningPresenter([] {
        if (!AppNavigation::navigator())
            return;
        auto *dialog = new QvConfirmDialog(
            ClockWarning::title, ClockWarning::message, false, false, ClockWarning::cancelText,
            ClockWarning::confirmText, [](QvConfirmDialog &self) {
                OpenUtils::openBrowser(TimeUtils::clockSearchUrl().toString());
                self.closeDialog();
            });
        unawaited(dialog->show());
    });

    // What the chapter documents ask and tell the writer.
    ChapterDocumentService &documents = ChapterDocumentService::instance();
    documents.setUnsavedPrompt(
        [](QString reason,
           QList<ChapterDocument *> unsaved) -> QCoro::Task<ChapterDocumentService::UnsavedChoice> {
            if (!AppNavigation::navigator())
                co_return ChapterDocumentService::UnsavedChoice::quit;
            co_return co_await UnsavedChaptersDialog::ask(std::move(reason), std::move(unsaved));
        });
    connect(&documents, &ChapterDocumentService::keptInRecycle, this, [](const QStringList &names) {
        if (!AppNavigation::navigator())
            return;
        QStringList titles;
        for (const QString &name : names)
            titles.append(QStringLiteral("《") + name + QStringLiteral("》"));
        unawaited(
            (new QvMessageDialog(QStringLiteral("提示"),
                                 QStringLiteral("其他设备删除了在本机改动过或正打开着的") +
                                     titles.join(QStringLiteral("、")) +
                                     QStringLiteral("。本机的文字已放入回收站，可在30天内恢复。"),
                                 QStringLiteral("知道了")))
                ->show());
    });

    // The typing-speed run follows every chapter tab from now on.
    SpeedUtils::install();
    AccountPrompts::install();

    // The in-process host ends the process when the window cannot be destroyed.
    NativeChannel::instance().setHandler(QStringLiteral("hardQuit"),
                                         [](const auto &) { AppUtils::endProcess(0); });
}

App::~App()
{
    ChapterDocumentService::instance().setUnsavedPrompt({});
    SpeedUtils::uninstall();
    TimeUtils::setClockWarningPresenter({});
    AccountPrompts::uninstall();
    UserPrompts::current() = {};
    NativeChannel::instance().setHandler(QStringLiteral("hardQuit"), {});
    WindowController &controller = WindowController::instance();
    controller.setCloseHandler({});
    controller.setWindow(nullptr);
    if (AppHost::shell() == this)
        AppHost::setShell(nullptr);
    if (AppHost::windowControl() == &m_control)
        AppHost::setWindowControl(nullptr);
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
