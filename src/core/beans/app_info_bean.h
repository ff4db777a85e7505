#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// What this installation tells the configuration endpoint about itself. The JSON form keeps
// the keys in this order; userId is null while nobody is signed in.
struct AppInfoBean
{
    std::optional<qint64> userId;
    QString utdid;
    QString appVersion;
    QString sysVersion;
    QString deviceManufacturer;
    QString deviceModel;
    QString splashAdInfo;

    nlohmann::ordered_json toMap() const;
    // This device, this version and the signed-in user, with the request's tag.
    static AppInfoBean current(const QString &tag);
};
