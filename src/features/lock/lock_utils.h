#pragma once

#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"

// The app lock. While no lock password is stored the lock is off.
class LockUtils final
{
public:
    LockUtils() = delete;
    static bool isOpenLock()
    {
        return !KvStore::getString(SettingKeys::lockPassword.key,
                                   SettingKeys::lockPassword.defaultValue)
                    .isEmpty();
    }
};
