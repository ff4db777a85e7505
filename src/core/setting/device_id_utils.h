#pragma once

#include <QMap>
#include <QString>

// This installation's device id, kept in the key-value store ("deviceId"). Statistics rows and
// the service's device header carry it.
class DeviceIdUtils
{
public:
    DeviceIdUtils() = delete;

    // The stored id; when none is stored yet, makes one (32 lower-case hex digits), stores it
    // and answers it.
    static QString getDeviceId();
    static void setDeviceId(const QString &id);

    // The headers that identify this installation to the service: "device-id" and
    // "device-info" (platform, manufacturer and model of DeviceUtils joined by ";").
    static QMap<QString, QString> getDeviceHeaders();
};
