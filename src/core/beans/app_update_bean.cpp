#include "core/beans/app_update_bean.h"

#include "core/utils/map_utils.h"

std::optional<AppUpdateBean> AppUpdateBean::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        return std::nullopt;
    try {
        AppUpdateBean bean;
        bean.type = MapUtils::readStr(map, "type");
        bean.version = MapUtils::readStr(map, "version");
        bean.url = MapUtils::readStr(map, "url");
        bean.md5 = MapUtils::readStr(map, "md5");
        bean.size = MapUtils::readStr(map, "size");
        bean.info = MapUtils::readStr(map, "info");
        bean.needUpdate = MapUtils::readBool(map, "needUpdate");
        return bean;
    } catch (const MapReadError &) {
        return std::nullopt;
    }
}
