#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

using ordered_json = nlohmann::ordered_json;

// The signed-in writer as the service describes it. Its JSON form has every field below, in
// this order. It carries the sign-in token, so it is stored only in the encrypted key-value
// store and never written to a log.
struct User
{
    QString token;
    qint64 id = -1;
    QString source;
    QString phone;
    QString password;
    QString qqUnionid;
    QString wxUnionid;
    QString appleUid;
    QString nickName;
    // A picture address; may be empty.
    QString avatar;
    qint64 sex = 0;
    QString realName;
    QString idCard;
    qint64 createTime = 0;
    bool frozen = false;
    bool loginExpired = false;
    QString loginExpiredReason;

    bool operator==(const User &) const = default;

    // Strict: texts must be JSON strings and integers JSON integers, or the whole reading
    // yields none. A truth reads as itself, "true"/"false" and the integer 1 as true, anything
    // else as false. Unknown keys are ignored; a missing key takes its default.
    static std::optional<User> fromMap(const ordered_json &map);
    ordered_json toMap() const;

    QString toJsonStr() const;
    // None for an empty or unreadable text.
    static std::optional<User> fromJsonStr(const QString &text);
};
