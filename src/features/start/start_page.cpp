#include "features/start/start_page.h"

#include "core/config/platform_update_utils.h"
#include "core/database/app_db.h"
#include "core/utils/app_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/catch_utils.h"
#include "core/utils/coro_guard.h"
#include "core/utils/device_utils.h"
#include "core/utils/keyboard_utils.h"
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
    co_await AppUtils::init();
    CatchUtils::postErrorLog(QStringLiteral("init info success"));
    KeyboardUtils::init();
    MainPageDesktop::start();
}

void onRefuse()
{
    ToastUtils::show(StartPage::refuseToast);
    unawaited(AppUtils::exitApp());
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
        const QString message = QString::fromUtf8(error.what());
        // Without a library nothing can go on: the process ends with a failure status.
        AppUtils::setExitStatus(1);
        // Not dismissible: a dismissed dialog would leave a window with no library in it.
        auto *dialog = new QvMessageDialog(dbFailTitle, message, dbFailButton, false,
                                           [](QvMessageDialog &) {
                                               unawaited(AppUtils::exitApp());
                                           });
        unawaited(dialog->show());
        QTimer::singleShot(0, dialog, [dialog] {
            UiReport::position(QStringLiteral("database failure button"), dialog->button());
        });
        throw;
    }
    if (!alive)
        co_return;
    co_await PlatformUpdateUtils::execute();
    if (!alive)
        co_return;
    AgreementUtils::check([] { unawaited(onAgree()); }, [] { onRefuse(); });
}
