#pragma once

#include "core/beans/app_config_bean.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QString>

// The remote configuration: this installation reports itself and caches the record that comes
// back under "appConfig"; the built-in record stands in while none is readable.
class AppConfigUtils final
{
public:
    AppConfigUtils() = delete;

    // The record in force, read from the cache on first use.
    static Observable<AppConfigBean> &appConfigBean();
    // Reports this installation with tag ("launch" or "login"); a successful answer is cached.
    // In every case the observable is then read afresh. Failures are silent.
    static QCoro::Task<> request(QString tag);

    // The cached record, or the built-in one when the cache is empty or unreadable.
    static AppConfigBean _read();
    static void _save(const QString &text);
};
