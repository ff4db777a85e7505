#pragma once

#include <QString>

// The texts of the settings page that name this build.
class SettingLinks final
{
public:
    SettingLinks() = delete;

    // "墨屿写作 for linux v1.0.0": the product, this build's platform and its version.
    static QString versionText();
};
