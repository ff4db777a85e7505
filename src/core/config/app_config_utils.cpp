#include "core/config/app_config_utils.h"

#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"

Observable<QString> &AppConfigUtils::appConfig()
{
    static Observable<QString> config;
    return config;
}

QCoro::Task<> AppConfigUtils::request(QString tag)
{
    Q_UNUSED(tag)
    const auto &entry = SettingKeys::appConfig;
    if (KvStore::isOpen())
        appConfig().set(KvStore::getString(entry.key, entry.defaultValue));
    co_return;
}
