#include "core/utils/device_utils.h"

#include <QSysInfo>

QString DeviceUtils::platformName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

QStringList DeviceUtils::installerTypes()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("exe"), QStringLiteral("msi")};
#else
    return {QStringLiteral("deb")};
#endif
}

QCoro::Task<> DeviceUtils::init()
{
    // On a desktop the platform reports its product name only; the maker and model stay empty.
    manufacturer = platformName();
    model = QString();
    systemVersion = QSysInfo::prettyProductName();
    co_return;
}

double DeviceUtils::size(double value, const PlatformSizes &sizes)
{
    if constexpr (isWindows) {
        if (sizes.win)
            return *sizes.win;
    }
    if (sizes.desktop)
        return *sizes.desktop;
    return value;
}
