#pragma once

#include "core/utils/observable.h"

#include <QCoroTask>

// The check for a newer version of the application.
class AppUpdateUtils final
{
public:
    AppUpdateUtils() = delete;

    // False at start; true once a check has found a newer version.
    static Observable<bool> &needUpdateApp();
    // Asks the service whether a newer version exists. No update service is configured in this
    // build: a check finds none, and with showDialog says so ("当前已是最新版本").
    static QCoro::Task<> check(bool showDialog);

    static inline const QString upToDateText = QStringLiteral("当前已是最新版本");
};
