#include "core/config/app_config_utils.h"

#include "core/setting/kv_store.h"

Observable<QString> &AppConfigUtils::appConfig()
{
    static Observable<QString> config;
    return config;
}

QCoro::Task<> AppConfigUtils::request(QString tag)
{
    Q_UNUSED(tag)
    if (KvStore::isOpen())
        appConfig().set(KvStore::getString(storeKey, QString()));
    co_return;
}
