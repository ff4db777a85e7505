#include "core/config/app_config_utils.h"

#include "core/beans/app_info_bean.h"
#include "core/http/api.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"

Observable<AppConfigBean> &AppConfigUtils::appConfigBean()
{
    static Observable<AppConfigBean> bean{_read()};
    return bean;
}

QCoro::Task<> AppConfigUtils::request(QString tag)
{
    const AppInfoBean info = AppInfoBean::current(tag);
    QCoro::Task<Result<AppConfigBean>> asking = Api::getAppConfig(info);
    const Result<AppConfigBean> result = co_await std::move(asking);
    if (result.isSuccess())
        _save(result.data->toString());
    appConfigBean().set(_read());
}

AppConfigBean AppConfigUtils::_read()
{
    const auto &entry = SettingKeys::appConfig;
    const QString text =
        KvStore::isOpen() ? KvStore::getString(entry.key, entry.defaultValue) : QString();
    if (text.isEmpty())
        return AppConfigBean::builtIn();
    return AppConfigBean::fromJsonStr(text).value_or(AppConfigBean::builtIn());
}

void AppConfigUtils::_save(const QString &text)
{
    if (KvStore::isOpen())
        KvStore::putString(SettingKeys::appConfig.key, text);
}
