#include "features/settings/app_version_dialog.h"

#include "core/utils/app_utils.h"
#include "core/utils/async_utils.h"
#include "features/settings/setting_links.h"
#include "widgets/qv_dialog/qv_message_dialog.h"

void AppVersionDialog::show()
{
    auto *dialog = new QvMessageDialog(QStringLiteral("APP版本信息"),
                                       SettingLinks::versionText() + QStringLiteral(" (")
                                           + AppUtils::buildNumber + QStringLiteral(")"),
                                       QStringLiteral("确定"));
    unawaited(dialog->show());
}
