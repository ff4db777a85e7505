#pragma once

#include <QString>

// The maker's web pages, all under the web-site base (the "webSiteHost" setting).
class Urls final
{
public:
    Urls() = delete;

    // The base without a trailing "/".
    static QString webSite();
    // The version history: "/#/version/pc".
    static QString versionInfo();
    static QString privacyPolicy();
    static QString userAgreement();
    // The lists of personal data collected and of data shared with third parties.
    static QString infoList();
    static QString sdkList();
    // Where the identity services send the browser back with their code.
    static QString thirdLoginRedirect();
};
