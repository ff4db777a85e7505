#include "core/user/user_utils.h"

#include "core/database/app_db.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/utils/app_utils.h"

Observable<std::optional<User>> &UserUtils::user()
{
    static Observable<std::optional<User>> current;
    return current;
}

bool UserUtils::hasLogin()
{
    return user().get().has_value();
}

QCoro::Task<> UserUtils::refreshUser()
{
    co_return;
}

QCoro::Task<> UserUtils::exitLogin(QString showDialogMessage)
{
    Q_UNUSED(showDialogMessage)
    if (!hasLogin())
        co_return;
    if (AppDb::isOpen())
        co_await AppDb::clearAllTables();
    KvStore::remove(SettingKeys::user.key);
    user().set(std::nullopt);
    KvStore::sync();
    co_await AppUtils::restartApp();
}
