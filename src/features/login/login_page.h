#pragma once

#include <QPointer>
#include <QRgb>
#include <QWidget>

class LoginCheckBox;
class LoginPageLogic;
class QvDialog;
class QvText;
class QvTextEditingController;
class QvTextField;
class SmsCodeLogic;

// The sign-in dialog's content: the logo, the row of methods or the phone form, and the
// agreement line. It owns its controller and its countdown; closing the dialog drops both.
class LoginPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb accent = 0xFF1BB28B;
    static constexpr int dialogWidth = 300;
    static constexpr int contentHeight = 550;

    // Shows the dialog centred, not dismissible; the dialog, or null without a navigator.
    static QvDialog *start();

    explicit LoginPage(QWidget *parent = nullptr);
    ~LoginPage() override;

    LoginPageLogic *logic() const { return m_logic; }
    SmsCodeLogic *smsCode() const { return m_sms; }
    QvTextField *phoneField() const { return m_phoneField; }
    QvTextField *codeField() const { return m_codeField; }
    QvText *getCodeText() const { return m_getCode; }
    QWidget *methodArea() const { return m_methods; }
    QWidget *phoneForm() const { return m_form; }
    LoginCheckBox *checkBox() const { return m_check; }
    QWidget *closeButton() const { return m_close; }
    // The method buttons in their order: QQ, 微信, 手机号.
    const QList<QWidget *> &methodButtons() const { return m_buttons; }
    QWidget *loginButton() const { return m_login; }
    QvText *otherMethodsLink() const { return m_other; }

    QSize sizeHint() const override { return QSize(dialogWidth, contentHeight); }

    // The phone form's pieces, shared with the bind-phone page: a one-line digits-only field
    // of at most max digits, and a row of an input icon, the field and an optional control.
    static QvTextField *digitField(QvTextEditingController *controller, const QString &hint,
                                   int max);
    static QWidget *buildInputRow(const QString &icon, QvTextField *field, QWidget *trailing);
    // The get-code text of sms's state: the accent colour while a code may be requested.
    static void showCountdown(QvText *getCode, const SmsCodeLogic &sms);

private:
    QWidget *buildLogo();
    QWidget *buildMethods();
    QWidget *buildForm();
    QWidget *buildAgreement();
    void refreshCountdown();

    QPointer<QvDialog> m_dialog;
    LoginPageLogic *m_logic;
    SmsCodeLogic *m_sms;
    QWidget *m_close = nullptr;
    QWidget *m_methods = nullptr;
    QWidget *m_form = nullptr;
    QList<QWidget *> m_buttons;
    QvTextField *m_phoneField = nullptr;
    QvTextField *m_codeField = nullptr;
    QvText *m_getCode = nullptr;
    QWidget *m_login = nullptr;
    QvText *m_other = nullptr;
    LoginCheckBox *m_check = nullptr;
};
