// The account operations of UserUtils: texts about the bound methods, the profile edits and
// binding or unbinding sign-in methods.
#include "core/http/api.h"
#include "core/user/user_prompts.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/clipboard_utils.h"
#include "core/utils/debounce_utils.h"
#include "core/utils/toast_utils.h"

namespace {
const QString kNotSignedIn = QStringLiteral("未登录");

using Action = QPair<QString, std::function<void()>>;

Action unBindAction(const char *name, LoginType type)
{
    return {QString::fromUtf8(name), [type] {
                unawaited(UserUtils::unBind(type));
            }};
}

// "变更手机号": the SMS check of the bound phone, then the bind-phone page.
QCoro::Task<> changePhone(QString phone)
{
    const auto &check = UserPrompts::current().smsCheck;
    if (!check)
        co_return;
    QCoro::Task<bool> checking = check(phone, QStringLiteral("变更手机号"));
    const bool passed = co_await std::move(checking);
    if (passed && UserPrompts::current().bindPhone)
        UserPrompts::current().bindPhone();
}

// The rows of the sheet for a bound method; a method that is not bound starts its binding
// here and answers no rows.
QList<Action> bindingActions(const User &user, LoginType type)
{
    const bool bound = UserUtils::isBound(user, type);
    const UserPrompts &prompts = UserPrompts::current();
    switch (type) {
    case LoginType::apple:
        if (bound)
            return {unBindAction("解绑Apple账号", type)};
        ToastUtils::show(QStringLiteral("仅支持iOS设备绑定Apple账号"));
        return {};
    case LoginType::wx:
    case LoginType::qq:
        if (bound)
            return {unBindAction(type == LoginType::wx ? "解绑微信" : "解绑QQ", type)};
        if (prompts.webLogin)
            prompts.webLogin(
                type, [type](QString code) { unawaited(UserUtils::_bindLoginType(type, code)); });
        return {};
    case LoginType::phone:
        if (!bound) {
            if (prompts.bindPhone)
                prompts.bindPhone();
            return {};
        }
        return {{QStringLiteral("变更手机号"),
                 [phone = user.phone] {
                     unawaited(changePhone(phone));
                 }},
                unBindAction("解绑手机号", type)};
    }
    return {};
}
} // namespace

bool UserUtils::isBound(const User &user, LoginType type)
{
    switch (type) {
    case LoginType::phone:
        return !user.phone.isEmpty();
    case LoginType::qq:
        return !user.qqUnionid.isEmpty();
    case LoginType::wx:
        return !user.wxUnionid.isEmpty();
    case LoginType::apple:
        return !user.appleUid.isEmpty();
    }
    return false;
}

QString UserUtils::maskPhone(const QString &phone)
{
    if (phone.size() != 11)
        return phone;
    return phone.left(3) + QStringLiteral("****") + phone.right(4);
}

QString UserUtils::getLoginType(LoginType type)
{
    const auto &current = user().get();
    if (!current)
        return kNotSignedIn;
    if (type == LoginType::phone && !current->phone.isEmpty())
        return maskPhone(current->phone);
    return isBound(*current, type) ? QStringLiteral("已绑定") : QStringLiteral("去绑定");
}

QString UserUtils::getLoginTypeByDesktop()
{
    const auto &current = user().get();
    if (!current)
        return kNotSignedIn;
    QStringList bound;
    if (!current->phone.isEmpty())
        bound << maskPhone(current->phone);
    if (isBound(*current, LoginType::wx))
        bound << QStringLiteral("微信");
    if (isBound(*current, LoginType::qq))
        bound << QStringLiteral("QQ");
    if (isBound(*current, LoginType::apple))
        bound << QStringLiteral("Apple");
    return bound.isEmpty() ? QStringLiteral("无") : bound.join(QStringLiteral("、"));
}

void UserUtils::copyUserId()
{
    const auto &current = user().get();
    if (!current) {
        ToastUtils::show(QStringLiteral("请先登录"));
        return;
    }
    ClipboardUtils::copy(QString::number(current->id));
    ToastUtils::show(QStringLiteral("复制成功"));
}

void UserUtils::modifyNickName()
{
    const auto &input = UserPrompts::current().input;
    if (!input)
        return;
    const QString current = user().get() ? user().get()->nickName : QString();
    input(QStringLiteral("修改昵称"), current, QStringLiteral("请输入昵称"),
          QStringLiteral("确认修改"), [](QString text) -> QCoro::Task<bool> {
              QCoro::Task<Result<QString>> sending = Api::updateNickName(text);
              const Result<QString> result = co_await std::move(sending);
              if (!result.isSuccess()) {
                  ToastUtils::show(result.msg);
                  co_return false;
              }
              ToastUtils::show(QStringLiteral("修改成功"));
              unawaited(refreshUser());
              co_return true;
          });
}

QCoro::Task<> UserUtils::modifyAvatar()
{
    const auto &pick = UserPrompts::current().pickImage;
    if (!pick)
        co_return;
    QCoro::Task<QString> picking = pick(avatarCropSize, avatarCropSize);
    const QString file = co_await std::move(picking);
    if (file.isEmpty())
        co_return;
    QCoro::Task<Result<QString>> uploading = Api::uploadFile(file);
    const Result<QString> uploaded = co_await std::move(uploading);
    if (!uploaded.isSuccess()) {
        ToastUtils::show(QStringLiteral("头像上传失败：") + uploaded.msg);
        co_return;
    }
    QCoro::Task<Result<QString>> posting = Api::updateAvatar(*uploaded.data);
    const Result<QString> posted = co_await std::move(posting);
    if (!posted.isSuccess()) {
        ToastUtils::show(posted.msg);
        co_return;
    }
    ToastUtils::show(QStringLiteral("修改成功"));
    co_await refreshUser();
}

QCoro::Task<> UserUtils::changeLoginType(LoginType type)
{
    const auto current = user().get();
    if (!current) {
        ToastUtils::show(kNotSignedIn);
        co_return;
    }
    if (!DebounceUtils::check(QStringLiteral("bind_") + loginTypeCode(type)))
        co_return;
    const QList<Action> actions = bindingActions(*current, type);
    if (!actions.isEmpty())
        co_await _showChangeLoginTypeDialog(actions);
}

QCoro::Task<>
UserUtils::_showChangeLoginTypeDialog(QList<QPair<QString, std::function<void()>>> actions)
{
    const auto &list = UserPrompts::current().list;
    if (!list)
        co_return;
    QStringList names;
    for (const auto &action : std::as_const(actions))
        names << action.first;
    QCoro::Task<int> choosing = list(names);
    const int chosen = co_await std::move(choosing);
    if (chosen >= 0 && chosen < actions.size())
        actions.at(chosen).second();
}

QCoro::Task<> UserUtils::unBind(LoginType type)
{
    const auto current = user().get();
    if (!current) {
        ToastUtils::show(kNotSignedIn);
        co_return;
    }
    int boundCount = 0;
    for (LoginType each : {LoginType::phone, LoginType::qq, LoginType::wx, LoginType::apple})
        boundCount += isBound(*current, each) ? 1 : 0;
    if (boundCount < 2) {
        ToastUtils::showLong(QStringLiteral("解绑失败：请至少保留一种登录方式"));
        co_return;
    }
    if (type == LoginType::phone) {
        const auto &check = UserPrompts::current().smsCheck;
        if (!check)
            co_return;
        QCoro::Task<bool> checking = check(current->phone, QStringLiteral("解绑手机号"));
        if (!co_await std::move(checking))
            co_return;
    }
    QCoro::Task<Result<ordered_json>> sending = Api::unBind(loginTypeCode(type));
    const Result<ordered_json> result = co_await std::move(sending);
    if (!result.isSuccess()) {
        ToastUtils::showLong(result.msg);
        co_return;
    }
    ToastUtils::show(QStringLiteral("解绑成功"));
    co_await refreshUser();
}

QCoro::Task<> UserUtils::_bindLoginType(LoginType type, QString code)
{
    QCoro::Task<Result<ordered_json>> sending = Api::bindThirdLogin(loginTypeCode(type), code);
    const Result<ordered_json> result = co_await std::move(sending);
    if (result.isSuccess()) {
        ToastUtils::show(QStringLiteral("绑定成功"));
        co_await refreshUser();
        co_return;
    }
    if (const auto &show = UserPrompts::current().message)
        show(QStringLiteral("提示"), result.msg, QStringLiteral("确定"), true);
}
