#pragma once

#include <QString>

// The sign-in methods, in the order the dispatch relies on. Each carries the code the service
// expects in "type" fields and that names its throttle keys.
enum class LoginType { phone, qq, wx, apple };

inline QString loginTypeCode(LoginType type)
{
    switch (type) {
    case LoginType::phone:
        return QStringLiteral("phone");
    case LoginType::qq:
        return QStringLiteral("qq");
    case LoginType::wx:
        return QStringLiteral("wx");
    case LoginType::apple:
        return QStringLiteral("apple");
    }
    return {};
}
