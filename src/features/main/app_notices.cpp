#include "features/main/app_notices.h"

#include "core/utils/async_utils.h"
#include "core/utils/open_utils.h"
#include "core/utils/time_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_message_dialog.h"

void AppNotices::showClockWarning()
{
    if (!AppNavigation::navigator())
        return;
    auto *dialog = new QvConfirmDialog(
        ClockWarning::title, ClockWarning::message, false, false, ClockWarning::cancelText,
        ClockWarning::confirmText, [](QvConfirmDialog &self) {
            OpenUtils::openBrowser(TimeUtils::clockSearchUrl().toString());
            self.closeDialog();
        });
    unawaited(dialog->show());
}

void AppNotices::showKeptInRecycle(const QStringList &names)
{
    if (!AppNavigation::navigator())
        return;
    QStringList titles;
    for (const QString &name : names)
        titles.append(QStringLiteral("《") + name + QStringLiteral("》"));
    unawaited((new QvMessageDialog(QStringLiteral("提示"),
                                   QStringLiteral("其他设备删除了在本机改动过或正打开着的") +
                                       titles.join(QStringLiteral("、")) +
                                       QStringLiteral("。本机的文字已放入回收站，可在30天内恢复。"),
                                   QStringLiteral("知道了")))
                  ->show());
}
