#include "core/config/urls.h"

#include "core/setting/setting_utils.h"

namespace {
QString onWebSite(const char *path)
{
    return Urls::webSite() + QString::fromLatin1(path);
}
} // namespace

QString Urls::webSite()
{
    QString host = SettingUtils::webSiteHost().getValue();
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

QString Urls::versionInfo()
{
    return onWebSite("/#/version/pc");
}

QString Urls::privacyPolicy()
{
    return onWebSite("/page/agreement.html");
}

QString Urls::userAgreement()
{
    return onWebSite("/page/agreementUser.html");
}

QString Urls::infoList()
{
    return onWebSite("/page/infoList.html");
}

QString Urls::sdkList()
{
    return onWebSite("/page/sdkList.html");
}

QString Urls::thirdLoginRedirect()
{
    return onWebSite("/page/thirdLogin.html");
}
