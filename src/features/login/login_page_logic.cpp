#include "features/login/login_page_logic.h"

#include "core/config/app_config_utils.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/http/api.h"
#include "core/sync/sync_utils.h"
#include "core/user/apple_utils.h"
#include "core/user/user_prompts.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/catch_utils.h"
#include "core/utils/debounce_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_loading_dialog.h"

#include <QPointer>

namespace {
const QString kSigningIn = QStringLiteral("登录中…");
} // namespace

LoginPageLogic::LoginPageLogic(std::function<void()> closeDialog, QObject *parent)
    : QObject(parent)
    , m_closeDialog(std::move(closeDialog))
    , m_phone(new QvTextEditingController({}, this))
    , m_code(new QvTextEditingController({}, this))
{}

LoginPageLogic::~LoginPageLogic() = default;

QString LoginPageLogic::checkPhone(const QString &phone)
{
    if (phone.isEmpty())
        return QStringLiteral("手机号不能为空");
    if (!StringUtils::isPhone(phone))
        return QStringLiteral("手机号格式有误");
    return {};
}

void LoginPageLogic::onTapLoginButton(LoginType type)
{
    if (!agreed.get()) {
        ToastUtils::show(agreeFirstText);
        return;
    }
    if (type == LoginType::phone) {
        showPhoneLogin.set(true);
        return;
    }
    unawaited(login(type));
}

QCoro::Task<> LoginPageLogic::login(LoginType type)
{
    if (UserUtils::hasLogin()) {
        ToastUtils::show(QStringLiteral("您已登录，请勿重复登录"));
        if (m_closeDialog)
            m_closeDialog();
        co_return;
    }
    // The tick box stays under the phone form: unticking it there must stop the sign-in too.
    if (!agreed.get()) {
        ToastUtils::show(agreeFirstText);
        co_return;
    }
    if (type == LoginType::phone) {
        QString problem = checkPhone(m_phone->text());
        if (problem.isEmpty() && m_code->text().isEmpty())
            problem = QStringLiteral("短信验证码不能为空");
        if (!problem.isEmpty()) {
            ToastUtils::show(problem);
            co_return;
        }
    }
    if (!DebounceUtils::check(QStringLiteral("login_") + loginTypeCode(type)))
        co_return;
    QPointer<LoginPageLogic> self(this);
    QCoro::Task<QList<Book>> reading = BookHelper::queryAll();
    const QList<Book> books = co_await std::move(reading);
    if (!self)
        co_return;
    if (!books.isEmpty()) {
        const auto &confirm = UserPrompts::current().confirm;
        if (!confirm)
            co_return;
        const QString title = QStringLiteral("温馨提示");
        const QString message = QStringLiteral(
            "检测到您当前存在离线作品，登录后这些作品将会绑定至您登录的账号上，请知悉！");
        QCoro::Task<bool> asking =
            confirm(title, message, QStringLiteral("取消"), QStringLiteral("仍然登录"));
        const bool goOn = co_await std::move(asking);
        if (!self || !goOn)
            co_return;
    }
    co_await _afterCheckOfflineBooks(type);
}

QCoro::Task<> LoginPageLogic::_afterCheckOfflineBooks(LoginType type)
{
    switch (type) {
    case LoginType::phone:
        co_await _loginByPhone();
        break;
    case LoginType::qq:
    case LoginType::wx:
        _loginByWeb(type);
        break;
    case LoginType::apple:
        co_await _loginByApple();
        break;
    }
}

QCoro::Task<> LoginPageLogic::exchange(std::function<QCoro::Task<Result<User>>()> request)
{
    QPointer<LoginPageLogic> self(this);
    QvLoadingDialog loading(kSigningIn, true);
    loading.show();
    QCoro::Task<Result<User>> sending = request();
    const Result<User> result = co_await std::move(sending);
    loading.dismiss();
    if (!self)
        co_return;
    if (!result.isSuccess()) {
        ToastUtils::showLong(result.msg);
        co_return;
    }
    onLoginSuccess(*result.data);
}

QCoro::Task<> LoginPageLogic::_loginByPhone()
{
    const QString phone = m_phone->text();
    const QString code = m_code->text();
    // Named: GCC 12 destroys a temporary argument of a coroutine twice inside co_await.
    std::function<QCoro::Task<Result<User>>()> request = [phone, code] {
        return Api::loginByPhone(phone, code);
    };
    QCoro::Task<> running = exchange(std::move(request));
    co_await std::move(running);
}

void LoginPageLogic::_loginByWeb(LoginType type)
{
    const auto &webLogin = UserPrompts::current().webLogin;
    if (!webLogin)
        return;
    QPointer<LoginPageLogic> self(this);
    webLogin(type, [self, type](QString code) {
        // A code that arrives after the dialog closed belongs to nobody.
        if (!self)
            return;
        std::function<QCoro::Task<Result<User>>()> request = [type, code] {
            return type == LoginType::wx ? Api::loginByWxWeb(code) : Api::loginByQQWeb(code);
        };
        unawaited(self->exchange(std::move(request)));
    });
}

QCoro::Task<> LoginPageLogic::_loginByApple()
{
    QPointer<LoginPageLogic> self(this);
    ordered_json credential;
    try {
        credential = co_await AppleUtils::auth();
    } catch (const std::exception &e) {
        unawaited(CatchUtils::saveErrorLog(QStringLiteral("Apple sign-in: ") +
                                           QString::fromUtf8(e.what())));
        co_return;
    }
    if (!self)
        co_return;
    std::function<QCoro::Task<Result<User>>()> request = [credential] {
        return Api::loginByApple(credential);
    };
    QCoro::Task<> running = exchange(std::move(request));
    co_await std::move(running);
}

void LoginPageLogic::onLoginSuccess(const User &user)
{
    UserUtils::saveUserToLocal(user);
    if (m_closeDialog)
        m_closeDialog();
    unawaited(AppConfigUtils::request(QStringLiteral("login")));
    unawaited(SyncUtils::loginSuccessSync());
}
