#include "core/beans/app_info_bean.h"

#include "core/setting/device_id_utils.h"
#include "core/user/user_utils.h"
#include "core/utils/app_info.h"
#include "core/utils/device_utils.h"

#include <QSysInfo>

nlohmann::ordered_json AppInfoBean::toMap() const
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["userId"] = userId ? nlohmann::ordered_json(*userId) : nlohmann::ordered_json(nullptr);
    out["utdid"] = utdid.toStdString();
    out["appVersion"] = appVersion.toStdString();
    out["sysVersion"] = sysVersion.toStdString();
    out["deviceManufacturer"] = deviceManufacturer.toStdString();
    out["deviceModel"] = deviceModel.toStdString();
    out["splashAdInfo"] = splashAdInfo.toStdString();
    return out;
}

AppInfoBean AppInfoBean::current(const QString &tag)
{
    AppInfoBean info;
    if (const auto &user = UserUtils::user().get())
        info.userId = user->id;
    info.utdid = DeviceIdUtils::getDeviceId();
    info.appVersion = AppInfo::version;
    info.sysVersion = DeviceUtils::systemVersion.isEmpty() ? QSysInfo::prettyProductName()
                                                           : DeviceUtils::systemVersion;
    info.deviceManufacturer = DeviceUtils::platformName();
    info.deviceModel = QString();
    info.splashAdInfo = tag;
    return info;
}
