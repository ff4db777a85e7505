#pragma once

#include "core/utils/observable.h"

#include <QCoroTask>
#include <QString>

// The remote configuration, kept in the store under "appConfig".
class AppConfigUtils final
{
public:
    AppConfigUtils() = delete;

    // The configuration as last stored ("" when none).
    static Observable<QString> &appConfig();
    // Asks the remote-configuration endpoint with tag and stores what it returns; in every case
    // then reloads the observable from the store. Failures are not reported. No endpoint is
    // configured in this build, so only the reload runs.
    static QCoro::Task<> request(QString tag);
};
