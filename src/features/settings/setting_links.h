#pragma once

#include <QString>

// The web pages and texts of the settings page, built from the settings that hold the hosts.
class SettingLinks final
{
public:
    SettingLinks() = delete;

    // The version-history page: "/#/version/pc" on the web-site host.
    static QString versionInfo();
    static QString privacyPolicy();
    static QString userAgreement();
    static QString webSite();
    // "墨屿写作 for linux v1.0.0": the product, this build's platform and its version.
    static QString versionText();
};
