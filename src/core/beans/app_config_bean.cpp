#include "core/beans/app_config_bean.h"

#include "core/utils/map_utils.h"

#include <QDebug>

std::optional<AppConfigBean> AppConfigBean::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        return std::nullopt;
    try {
        AppConfigBean bean;
        bean.qqGroupNum = MapUtils::readStr(map, "qqGroupNum");
        bean.adIntervalSIos = MapUtils::readInt(map, "adIntervalSIos");
        bean.iosSplashSlotId = MapUtils::readStr(map, "iosSplashSlotId");
        bean.iosVideoSlotId = MapUtils::readStr(map, "iosVideoSlotId");
        bean.androidSplashSlotId = MapUtils::readStr(map, "androidSplashSlotId");
        bean.androidVideoSlotId = MapUtils::readStr(map, "androidVideoSlotId");
        return bean;
    } catch (const MapReadError &e) {
        qDebug().noquote() << QStringLiteral("AppConfigBean: ") + QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

nlohmann::ordered_json AppConfigBean::toMap() const
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["qqGroupNum"] = qqGroupNum.toStdString();
    out["adIntervalSIos"] = adIntervalSIos;
    out["iosSplashSlotId"] = iosSplashSlotId.toStdString();
    out["iosVideoSlotId"] = iosVideoSlotId.toStdString();
    out["androidSplashSlotId"] = androidSplashSlotId.toStdString();
    out["androidVideoSlotId"] = androidVideoSlotId.toStdString();
    return out;
}

QString AppConfigBean::toString() const
{
    return QString::fromStdString(toMap().dump());
}

std::optional<AppConfigBean> AppConfigBean::fromJsonStr(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const auto map =
        nlohmann::ordered_json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (map.is_discarded()) {
        qDebug().noquote() << QStringLiteral("AppConfigBean: the cached text is not JSON");
        return std::nullopt;
    }
    return fromMap(map);
}

AppConfigBean AppConfigBean::builtIn()
{
    AppConfigBean bean;
    bean.qqGroupNum = builtInQqGroupNum;
    bean.adIntervalSIos = builtInAdIntervalSIos;
    return bean;
}
