#include "core/setting/orientation_utils.h"

#include "core/setting/setting_utils.h"

QCoro::Task<> OrientationUtils::setOrientationMode()
{
    const QString mode = SettingUtils::orientationMode().getValue();
    if (mode == QLatin1String("portrait"))
        preferredOrientations().set({DeviceOrientation::portraitUp});
    else if (mode == QLatin1String("landscape"))
        preferredOrientations().set(
            {DeviceOrientation::landscapeLeft, DeviceOrientation::landscapeRight});
    else if (mode == QLatin1String("system"))
        preferredOrientations().set({});
    co_return;
}
