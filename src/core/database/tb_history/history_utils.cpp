#include "core/database/tb_history/history_utils.h"

#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"

namespace {
QString storeKey()
{
    return SettingKeys::historyTypeSearch.key;
}
} // namespace

QStringList HistoryUtils::getList()
{
    return KvStore::getString(storeKey(), QString()).split(u';', Qt::SkipEmptyParts);
}

void HistoryUtils::add(const QString &key)
{
    if (key.isEmpty())
        return;
    QStringList list{key};
    for (const QString &entry : getList()) {
        if (entry != key)
            list.append(entry);
    }
    QString stored;
    for (const QString &entry : std::as_const(list))
        stored += u';' + entry;
    KvStore::putString(storeKey(), stored);
}

void HistoryUtils::clear()
{
    KvStore::putString(storeKey(), QString(QLatin1String("")));
}
