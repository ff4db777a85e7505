#include "core/setting/device_id_utils.h"

#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/utils/device_utils.h"
#include "core/utils/id_utils.h"

QString DeviceIdUtils::getDeviceId()
{
    const auto &entry = SettingKeys::deviceId;
    QString id = KvStore::getString(entry.key, entry.defaultValue);
    if (id.isEmpty()) {
        id = IdUtils::createUUID();
        setDeviceId(id);
    }
    return id;
}

void DeviceIdUtils::setDeviceId(const QString &id)
{
    KvStore::putString(SettingKeys::deviceId.key, id);
}

QMap<QString, QString> DeviceIdUtils::getDeviceHeaders()
{
    return {
        {QStringLiteral("device-id"), getDeviceId()},
        {QStringLiteral("device-info"), DeviceUtils::platformName() + u';' +
                                            DeviceUtils::manufacturer + u';' + DeviceUtils::model},
    };
}
