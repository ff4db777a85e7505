#pragma once

#include <QCoroTask>
#include <QWidget>

class QvText;
class QvTextEditingController;
class QvTextField;
class SmsCodeLogic;

// Binds a phone to the account, or changes the bound one: the number, a code sent to it and
// "确定", which lets the service judge both. The page's countdown stops when it closes.
class BindPhonePage final : public QWidget
{
    Q_OBJECT
public:
    explicit BindPhonePage(QWidget *parent = nullptr);
    ~BindPhonePage() override;

    // Pushes the page.
    static void start();

    // "绑定手机号" while the writer has no phone, else "变更手机号".
    static QString headingText();

    QvTextEditingController *phoneController() const { return m_phone; }
    QvTextEditingController *codeController() const { return m_code; }
    SmsCodeLogic *smsCode() const { return m_sms; }
    QvText *heading() const { return m_heading; }
    QvTextField *phoneField() const { return m_phoneField; }
    QvTextField *codeField() const { return m_codeField; }
    QvText *getCodeText() const { return m_getCode; }
    QvText *confirmButton() const { return m_confirm; }

    QCoro::Task<> confirm();

private:
    void refreshCountdown();

    SmsCodeLogic *m_sms;
    QvTextEditingController *m_phone;
    QvTextEditingController *m_code;
    QvText *m_heading;
    QvTextField *m_phoneField;
    QvTextField *m_codeField;
    QvText *m_getCode;
    QvText *m_confirm;
};
