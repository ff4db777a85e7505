#include "core/http/api.h"

#include "core/setting/device_id_utils.h"
#include "core/utils/device_utils.h"

#include <stdexcept>

namespace {
ordered_json body(std::initializer_list<std::pair<const char *, QString>> fields)
{
    ordered_json out = ordered_json::object();
    for (const auto &[key, value] : fields)
        out[key] = value.toStdString();
    return out;
}

HttpPostOptions options(ordered_json requestBody, int timeoutMs = HttpTimeouts::defaultMs,
                        bool device = false)
{
    HttpPostOptions o;
    o.requestBody = std::move(requestBody);
    o.sendTimeoutMs = timeoutMs;
    o.receiveTimeoutMs = timeoutMs;
    if (device)
        o.headers = DeviceIdUtils::getDeviceHeaders();
    return o;
}

// Not a coroutine: GCC 12 mishandles a string literal passed to a coroutine's parameter.
template <typename T>
QCoro::Task<Result<T>> call(std::optional<T> (*reader)(const ordered_json *), const char *path,
                            HttpPostOptions o)
{
    return Http::post<T>(reader, Http::url(QString::fromLatin1(path)), std::move(o));
}

[[noreturn]] void shapeError(const char *wanted)
{
    throw std::runtime_error(std::string("type error: data is not ") + wanted);
}
} // namespace

std::optional<QString> Api::readText(const ordered_json *data)
{
    if (!data || !data->is_string())
        shapeError("a text");
    return QString::fromStdString(data->get_ref<const std::string &>());
}

std::optional<User> Api::readUser(const ordered_json *data)
{
    if (!data || !data->is_object())
        shapeError("a map");
    return User::fromMap(*data);
}

std::optional<AppConfigBean> Api::readAppConfig(const ordered_json *data)
{
    if (!data || !data->is_object())
        shapeError("a map");
    return AppConfigBean::fromMap(*data);
}

std::optional<AppUpdateBean> Api::readAppUpdate(const ordered_json *data)
{
    if (!data || !data->is_object())
        shapeError("a map");
    return AppUpdateBean::fromMap(*data);
}

std::optional<SyncTableData> Api::readSyncTableData(const ordered_json *data)
{
    if (!data)
        shapeError("a map");
    return SyncTableData::fromJson(*data);
}

std::optional<QString> Api::alwaysEmptyText(const ordered_json *)
{
    return QString();
}

std::optional<ordered_json> Api::alwaysEmptyObject(const ordered_json *)
{
    return ordered_json::object();
}

std::optional<ordered_json> Api::passThrough(const ordered_json *data)
{
    if (!data)
        return std::nullopt;
    return *data;
}

QCoro::Task<Result<SyncTableData>> Api::syncAll(SyncFrom from)
{
    // A whole library is tens of megabytes: it is written to text and sent from the network
    // thread, and the reply read back on the pool, so the rows never pass the UI thread.
    HttpPostOptions o = options(ordered_json(), HttpTimeouts::syncMs);
    o.requestBody.reset();
    o.bulkBody = [from = std::move(from)] {
        return from.toBody();
    };
    QCoro::Task<Result<SyncTableData>> request =
        call<SyncTableData>(&Api::readSyncTableData, "sync/all/v3", std::move(o));
    Result<SyncTableData> result = co_await std::move(request);
    co_return result;
}

QCoro::Task<Result<QString>> Api::uploadFile(QString file)
{
    try {
        co_return co_await Http::upload<QString>(&Api::readText, file);
    } catch (const std::exception &e) {
        co_return Result<QString>::failure(QString::fromUtf8(e.what()));
    }
}

QCoro::Task<Result<AppConfigBean>> Api::getAppConfig(AppInfoBean info)
{
    return call<AppConfigBean>(&Api::readAppConfig, "config/get", options(info.toMap()));
}

QCoro::Task<Result<AppUpdateBean>> Api::checkAppUpdate(QString version)
{
    HttpPostOptions o = options(ordered_json(), HttpTimeouts::accountMs);
    o.requestBody.reset();
    o.requestParams = {{QStringLiteral("type"), DeviceUtils::platformName()},
                       {QStringLiteral("version"), version}};
    return call<AppUpdateBean>(&Api::readAppUpdate, "update/check", std::move(o));
}

QCoro::Task<Result<User>> Api::loginByPhone(QString phone, QString code)
{
    return call<User>(
        &Api::readUser, "login/phone",
        options(body({{"phone", phone}, {"code", code}}), HttpTimeouts::defaultMs, true));
}

QCoro::Task<Result<ordered_json>> Api::sendSmsCaptcha(QString phone)
{
    return call<ordered_json>(&Api::passThrough, "login/getSmsCode",
                              options(body({{"phone", phone}})));
}

QCoro::Task<Result<User>> Api::loginByWxWeb(QString code)
{
    return call<User>(&Api::readUser, "login/wxWeb",
                      options(body({{"code", code}}), HttpTimeouts::defaultMs, true));
}

QCoro::Task<Result<User>> Api::loginByQQWeb(QString code)
{
    return call<User>(&Api::readUser, "login/qqWeb",
                      options(body({{"code", code}}), HttpTimeouts::defaultMs, true));
}

QCoro::Task<Result<User>> Api::loginByApple(ordered_json credential)
{
    return call<User>(&Api::readUser, "login/apple",
                      options(std::move(credential), HttpTimeouts::defaultMs, true));
}

QCoro::Task<Result<User>> Api::getUserInfo()
{
    return call<User>(&Api::readUser, "user/get",
                      options(ordered_json::object(), HttpTimeouts::defaultMs, true));
}

QCoro::Task<Result<QString>> Api::logout()
{
    return call<QString>(&Api::alwaysEmptyText, "login/logout", options(ordered_json::object()));
}

QCoro::Task<Result<QString>> Api::updateNickName(QString nickName)
{
    return call<QString>(&Api::alwaysEmptyText, "user/updateNickName",
                         options(body({{"nickName", nickName}})));
}

QCoro::Task<Result<QString>> Api::updateAvatar(QString avatar)
{
    return call<QString>(&Api::alwaysEmptyText, "user/updateAvatar",
                         options(body({{"avatar", avatar}})));
}

QCoro::Task<Result<QString>> Api::deleteAccount()
{
    return call<QString>(&Api::alwaysEmptyText, "user/deleteAccount",
                         options(ordered_json::object()));
}

QCoro::Task<Result<ordered_json>> Api::bindPhone(QString phone, QString smsCode)
{
    return call<ordered_json>(
        &Api::alwaysEmptyObject, "user/bindPhone",
        options(body({{"phone", phone}, {"smsCode", smsCode}}), HttpTimeouts::accountMs));
}

QCoro::Task<Result<ordered_json>> Api::checkSmsCode(QString phone, QString smsCode)
{
    return call<ordered_json>(
        &Api::alwaysEmptyObject, "sms/check",
        options(body({{"phone", phone}, {"smsCode", smsCode}}), HttpTimeouts::accountMs));
}

QCoro::Task<Result<ordered_json>> Api::bindThirdLogin(QString type, QString authInfo)
{
    return call<ordered_json>(
        &Api::alwaysEmptyObject, "user/bindThird",
        options(body({{"type", type}, {"authInfo", authInfo}}), HttpTimeouts::accountMs));
}

QCoro::Task<Result<ordered_json>> Api::unBind(QString type)
{
    return call<ordered_json>(&Api::alwaysEmptyObject, "user/unBind",
                              options(body({{"type", type}}), HttpTimeouts::accountMs));
}

QCoro::Task<Result<QString>> Api::checkDeleteAccount(DeleteAccountCheckParams params)
{
    return call<QString>(&Api::readText, "user/deleteAccount/check",
                         options(params.toJson(), HttpTimeouts::accountMs));
}
