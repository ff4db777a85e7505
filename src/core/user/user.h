#pragma once

#include <QString>

// The signed-in writer as the screens read it.
struct User
{
    QString nickName;
    // A picture address; may be empty.
    QString avatar;

    bool operator==(const User &) const = default;
};
