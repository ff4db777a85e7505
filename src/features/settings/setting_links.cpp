#include "features/settings/setting_links.h"

#include "core/setting/setting_utils.h"
#include "core/utils/app_utils.h"
#include "core/utils/device_utils.h"

namespace {
QString onWebSite(const QString &path)
{
    QString host = SettingUtils::webSiteHost().getValue();
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + path;
}
} // namespace

QString SettingLinks::versionInfo()
{
    return onWebSite(QStringLiteral("/#/version/pc"));
}

QString SettingLinks::privacyPolicy()
{
    return onWebSite(QStringLiteral("/page/agreement.html"));
}

QString SettingLinks::userAgreement()
{
    return onWebSite(QStringLiteral("/page/agreementUser.html"));
}

QString SettingLinks::webSite()
{
    return SettingUtils::webSiteHost().getValue();
}

QString SettingLinks::versionText()
{
    return QStringLiteral("墨屿写作") + QStringLiteral(" for ") + DeviceUtils::platformName()
           + QStringLiteral(" ") + QStringLiteral("v") + AppUtils::version;
}
