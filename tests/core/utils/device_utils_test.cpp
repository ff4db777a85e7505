#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/app_info.h"
#include "core/utils/device_utils.h"
#include "support/test_utils.h"

#include <QSysInfo>
#include <gtest/gtest.h>

TEST(DeviceUtilsTest, InitFillsTheDescriptorsOfThisPlatform)
{
    EXPECT_EQ(DeviceUtils::manufacturer, QString()) << "unset before init";
    await(DeviceUtils::init());
#ifdef Q_OS_WIN
    EXPECT_EQ(DeviceUtils::platformName(), QStringLiteral("windows"));
#else
    EXPECT_EQ(DeviceUtils::platformName(), QStringLiteral("linux"));
#endif
    EXPECT_EQ(DeviceUtils::manufacturer, DeviceUtils::platformName());
    EXPECT_EQ(DeviceUtils::model, QString());
    EXPECT_EQ(DeviceUtils::systemVersion, QSysInfo::prettyProductName());
}

TEST(DeviceUtilsTest, SizeChoosesTheDesktopValue)
{
    EXPECT_EQ(DeviceUtils::size(15, {.desktop = 13.5}), 13.5);
    EXPECT_EQ(DeviceUtils::size(0, {.mac = 6.0}), 0);
    EXPECT_EQ(DeviceUtils::size(156, {.android = 100, .ios = 110}), 156);
#ifdef Q_OS_WIN
    EXPECT_EQ(DeviceUtils::size(15, {.desktop = 13.5, .win = 12}), 12);
#else
    EXPECT_EQ(DeviceUtils::size(15, {.desktop = 13.5, .win = 12}), 13.5);
#endif
}

TEST(DeviceUtilsTest, HeadersCarryTheStoredDeviceIdAndThePlatformLine)
{
    await(KvStore::init());
    await(DeviceUtils::init());
    const auto headers = DeviceIdUtils::getDeviceHeaders();
    EXPECT_EQ(headers.size(), 2);
    const QString id = headers.value(QStringLiteral("device-id"));
    EXPECT_EQ(id.size(), 32) << "created on first use";
    EXPECT_EQ(id, DeviceIdUtils::getDeviceId());
    EXPECT_EQ(DeviceIdUtils::getDeviceHeaders().value(QStringLiteral("device-id")), id);
#ifdef Q_OS_WIN
    EXPECT_EQ(headers.value(QStringLiteral("device-info")), QStringLiteral("windows;windows;"));
#else
    EXPECT_EQ(headers.value(QStringLiteral("device-info")), QStringLiteral("linux;linux;"));
#endif
}

TEST(AppUtilsTest, InitReadsTheBuildsVersionAndBuildNumber)
{
    EXPECT_EQ(AppInfo::version, QString());
    await(AppInfo::init());
    EXPECT_EQ(AppInfo::version, QStringLiteral(QV_VERSION));
    EXPECT_FALSE(AppInfo::buildNumber.isEmpty());
    bool numeric = false;
    AppInfo::buildNumber.toInt(&numeric);
    EXPECT_TRUE(numeric) << AppInfo::buildNumber.toStdString();
}
