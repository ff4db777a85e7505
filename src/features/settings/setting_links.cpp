#include "features/settings/setting_links.h"

#include "core/utils/app_info.h"
#include "core/utils/device_utils.h"

QString SettingLinks::versionText()
{
    return QStringLiteral("墨屿写作") + QStringLiteral(" for ") + DeviceUtils::platformName() +
           QStringLiteral(" ") + QStringLiteral("v") + AppInfo::version;
}
