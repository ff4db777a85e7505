#pragma once

#include <QCoroTask>
#include <QString>

// The application's own identity. The version text goes into the error log, the service's
// User-Agent, the update check and the settings page.
class AppInfo
{
public:
    AppInfo() = delete;

    // Reads the version text and the build number of this build into the fields below.
    static QCoro::Task<> init();

    // Read as they stand: "" and "" until init() has run.
    static inline QString version;
    static inline QString buildNumber;
};
