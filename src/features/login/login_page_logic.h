#pragma once

#include "core/enums/login_type.h"
#include "core/http/result.h"
#include "core/user/user.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>

class QvTextEditingController;

// The sign-in dialog's controller: the agreement, the phone form's texts and one attempt per
// method. It lives as long as the dialog; closeDialog closes that dialog's own route.
class LoginPageLogic final : public QObject
{
    Q_OBJECT
public:
    explicit LoginPageLogic(std::function<void()> closeDialog, QObject *parent = nullptr);
    ~LoginPageLogic() override;

    QvTextEditingController *phoneController() const { return m_phone; }
    QvTextEditingController *codeController() const { return m_code; }
    Observable<bool> showPhoneLogin{false};
    Observable<bool> agreed{false};

    // Does nothing on the desktop build.
    void checkInstall() {}
    void onTapLoginButton(LoginType type);
    QCoro::Task<> login(LoginType type);
    QCoro::Task<> _afterCheckOfflineBooks(LoginType type);
    void onLoginSuccess(const User &user);

    // "手机号不能为空", "手机号格式有误", or "" for a mainland mobile number.
    static QString checkPhone(const QString &phone);

    static inline const QString agreeFirstText =
        QStringLiteral("请先勾选阅读并同意隐私政策后再登录");

private:
    QCoro::Task<> _loginByPhone();
    void _loginByWeb(LoginType type);
    QCoro::Task<> _loginByApple();
    QCoro::Task<> exchange(std::function<QCoro::Task<Result<User>>()> request);

    std::function<void()> m_closeDialog;
    QvTextEditingController *m_phone;
    QvTextEditingController *m_code;
};
