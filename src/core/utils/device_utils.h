#pragma once

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// Per-platform sizes for DeviceUtils::size; only the ones a caller names are set.
struct PlatformSizes
{
    std::optional<double> android;
    std::optional<double> desktop;
    std::optional<double> ios;
    std::optional<double> mac;
    std::optional<double> win;
};

// What the application knows about its device and platform.
class DeviceUtils
{
public:
#ifdef Q_OS_WIN
    static constexpr bool isWindows = true;
    static constexpr bool isLinux = false;
#else
    static constexpr bool isWindows = false;
    static constexpr bool isLinux = true;
#endif
    static constexpr bool isAndroid = false;
    static constexpr bool isIOS = false;
    static constexpr bool isMacOS = false;
    static constexpr bool isPhone = false;
    static constexpr bool isTablet = false;
    static constexpr bool isAndroidPad = false;

    // The build's platform name, sent to the service and shown in the version text:
    // "windows" on a Windows build, "linux" on a Linux build.
    static QString platformName();
    // The installer types an update may come as on this platform, lower case without the dot:
    // exe and msi on Windows, deb on Linux.
    static QStringList installerTypes();

    // Fills the three device descriptors. Never fails: missing information gives "".
    static QCoro::Task<> init();

    // Device descriptors as the error log and the service read them ("" until init() ran).
    static inline QString systemVersion;
    static inline QString manufacturer;
    static inline QString model;

    // A size chosen per platform: on Windows win when given, else desktop when given, else
    // value; on the other desktops desktop when given, else value.
    static double size(double value, const PlatformSizes &sizes = {});
};
