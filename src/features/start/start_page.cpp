#include "features/start/start_page.h"

#include "core/app/app_utils.h"
#include "core/config/platform_update_utils.h"
#include "core/database/app_db.h"
#include "core/screen/keyboard_utils.h"
#include "core/utils/app_info.h"
#include "core/utils/async_utils.h"
#include "core/utils/catch_utils.h"
#include "core/utils/coro_guard.h"
#include "core/utils/device_utils.h"
#include "core/utils/toast_utils.h"
#include "features/main/main_page_desktop.h"
#include "features/start/agreement_utils.h"
#include "features/start/ui_report.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPointer>
#include <QTimer>

namespace {
// Set once the library was refused: nothing may replace the dialog that says why.
bool g_libraryRefused = false;

QvPage::Options startOptions()
{
    QvPage::Options options;
    options.background = QvThemeUtils::getTheme().cardFF;
    return options;
}

QCoro::Task<> onAgree()
{
    // The crash reporter has no desktop build: nothing to start.
    co_await DeviceUtils::init();
    co_await AppInfo::init();
    CatchUtils::postErrorLog(QStringLiteral("init info success"));
    KeyboardUtils::init();
    // The check of the file's pages may have refused the library meanwhile.
    if (g_libraryRefused)
        co_return;
    MainPageDesktop::start();
}

void onRefuse()
{
    ToastUtils::show(StartPage::refuseToast);
    unawaited(AppUtils::exitApp());
}

// The library cannot be used: the process ends with a failure status once the writer has read
// why. Not dismissible: a dismissed dialog would leave a window with no library in it.
void showDatabaseFailure(const QString &message)
{
    g_libraryRefused = true;
    AppUtils::setExitStatus(1);
    auto *dialog =
        new QvMessageDialog(StartPage::dbFailTitle, message, StartPage::dbFailButton, false,
                            [](QvMessageDialog &) { unawaited(AppUtils::exitApp()); });
    unawaited(dialog->show());
    UiReport::line(QStringLiteral("database failure says ") +
                   QString(message).replace(u'\n', QStringLiteral("\\n")));
    QTimer::singleShot(0, dialog, [dialog] {
        UiReport::position(QStringLiteral("database failure button"), dialog->button());
    });
}

// The file's pages are checked while the window comes up; damaged ones stop everything the
// same way a refused open does, on whatever page is showing by then.
QCoro::Task<> watchPageCheck()
{
    try {
        co_await AppDb::fileChecked();
    } catch (const std::exception &error) {
        showDatabaseFailure(QString::fromUtf8(error.what()));
        throw;
    }
}
} // namespace

StartPage::StartPage(QWidget *parent)
    : QvPage(new QWidget, startOptions(), parent)
{
    unawaited(loadData());
}

QCoro::Task<> StartPage::loadData()
{
    // The toast host is bound by the window; the desktop build has no splash to close.
    // A restart of the view tree may drop this page while a step runs; its successor then
    // does the work, and this one must not show anything in the new tree.
    const CoroGuard alive(this);
    try {
        co_await AppDb::init();
    } catch (const std::exception &error) {
        // DbError carries its message as UTF-8 in what(), like every other error here.
        showDatabaseFailure(QString::fromUtf8(error.what()));
        throw;
    }
    g_libraryRefused = false;
    if (!alive)
        co_return;
    unawaited(watchPageCheck());
    co_await PlatformUpdateUtils::execute();
    if (!alive)
        co_return;
    AgreementUtils::check([] { unawaited(onAgree()); }, [] { onRefuse(); });
}
