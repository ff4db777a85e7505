#pragma once

#include "core/beans/app_config_bean.h"
#include "core/beans/app_info_bean.h"
#include "core/beans/app_update_bean.h"
#include "core/beans/delete_account_check_params.h"
#include "core/beans/sync_from.h"
#include "core/beans/sync_table_data.h"
#include "core/database/base/sync.h"
#include "core/http/http.h"
#include "core/http/result.h"
#include "core/user/user.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// Every operation of the service: one POST each, with its body, headers, time-outs and reader.
// No operation throws; each answers a Result whose msg the screens show.
class Api final
{
public:
    Api() = delete;

    static QCoro::Task<Result<SyncTableData>> syncAll(SyncFrom from);
    // The stored file's address.
    static QCoro::Task<Result<QString>> uploadFile(QString file);
    static QCoro::Task<Result<AppConfigBean>> getAppConfig(AppInfoBean info);
    // Asks with this build's platform name as "type".
    static QCoro::Task<Result<AppUpdateBean>> checkAppUpdate(QString version);

    static QCoro::Task<Result<User>> loginByPhone(QString phone, QString code);
    // Passes data through as it comes: without data the call is no success.
    static QCoro::Task<Result<ordered_json>> sendSmsCaptcha(QString phone);
    static QCoro::Task<Result<User>> loginByWxWeb(QString code);
    static QCoro::Task<Result<User>> loginByQQWeb(QString code);
    static QCoro::Task<Result<User>> loginByApple(ordered_json credential);
    static QCoro::Task<Result<User>> getUserInfo();

    static QCoro::Task<Result<QString>> logout();
    static QCoro::Task<Result<QString>> updateNickName(QString nickName);
    static QCoro::Task<Result<QString>> updateAvatar(QString avatar);
    static QCoro::Task<Result<QString>> deleteAccount();
    static QCoro::Task<Result<ordered_json>> bindPhone(QString phone, QString smsCode);
    static QCoro::Task<Result<ordered_json>> checkSmsCode(QString phone, QString smsCode);
    static QCoro::Task<Result<ordered_json>> bindThirdLogin(QString type, QString authInfo);
    static QCoro::Task<Result<ordered_json>> unBind(QString type);
    // The warning shown before an account is deleted.
    static QCoro::Task<Result<QString>> checkDeleteAccount(DeleteAccountCheckParams params);

    // The readers, shared with the tests and the fuzz target.
    static std::optional<QString> readText(const ordered_json *data);
    static std::optional<User> readUser(const ordered_json *data);
    static std::optional<AppConfigBean> readAppConfig(const ordered_json *data);
    static std::optional<AppUpdateBean> readAppUpdate(const ordered_json *data);
    static std::optional<SyncTableData> readSyncTableData(const ordered_json *data);
    static std::optional<QString> alwaysEmptyText(const ordered_json *data);
    static std::optional<ordered_json> alwaysEmptyObject(const ordered_json *data);
    static std::optional<ordered_json> passThrough(const ordered_json *data);
};
