#pragma once

#include <QString>

// One entry of the settings catalogue: the key in the key-value store and the value read while
// the key is absent. Integers are 64-bit, reals double, texts QString, enumerations their
// member (stored as the member's text).
template <typename T> struct SettingKey
{
    QString key;
    T defaultValue;
};
