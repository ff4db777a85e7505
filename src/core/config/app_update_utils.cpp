#include "core/config/app_update_utils.h"

#include "core/utils/toast_utils.h"

Observable<bool> &AppUpdateUtils::needUpdateApp()
{
    static Observable<bool> need{false};
    return need;
}

QCoro::Task<> AppUpdateUtils::check(bool showDialog)
{
    needUpdateApp().set(false);
    if (showDialog)
        ToastUtils::show(upToDateText);
    co_return;
}
