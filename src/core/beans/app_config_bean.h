#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The configuration record the service hands out; cached as its JSON text. The desktop reads
// none of its fields: they serve the service's other platforms.
struct AppConfigBean
{
    QString qqGroupNum;
    qint64 adIntervalSIos = 0;
    QString iosSplashSlotId;
    QString iosVideoSlotId;
    QString androidSplashSlotId;
    QString androidVideoSlotId;

    bool operator==(const AppConfigBean &) const = default;

    // Tolerant of missing keys ("" and 0); a value of the wrong type yields none.
    static std::optional<AppConfigBean> fromMap(const nlohmann::ordered_json &map);
    nlohmann::ordered_json toMap() const;
    // The JSON text, keys in the order above.
    QString toString() const;
    // None for a text that is not a readable record.
    static std::optional<AppConfigBean> fromJsonStr(const QString &text);

    // Used while no readable record is cached.
    static AppConfigBean builtIn();
    static inline const QString builtInQqGroupNum = QStringLiteral("861752390");
    static constexpr qint64 builtInAdIntervalSIos = 3600;
};
