#pragma once

#include "widgets/navigator/route.h"

#include <QCoroTask>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>

class QvText;
class SmsCodeCheck;
class SmsCodeInput;
class SmsCodeLogic;

// Verifies the bound phone before a sensitive change: a code is requested for phone, and its
// sixth digit sends it to the service. A passed check closes the page (with true) and then
// runs onSuccess. The page's countdown stops when it closes.
class SmsCodePage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb accent = 0xFF1BB28B;
    static inline const QString notice =
        QStringLiteral("出于账号安全考虑，需要验证您当前绑定的手机号");

    SmsCodePage(std::function<void()> onSuccess, QString phone, QString title,
                QWidget *parent = nullptr);
    ~SmsCodePage() override;

    // Pushes the page; completes when it closes, with true when the code passed.
    static QCoro::Task<RouteResult> start(std::function<void()> onSuccess, QString phone,
                                          QString title);

    SmsCodeLogic *smsCode() const { return m_sms; }
    SmsCodeCheck *codeCheck() const { return m_check; }
    SmsCodeInput *codeInput() const { return m_input; }
    QvText *sendButton() const { return m_send; }
    QvText *heading() const { return m_heading; }
    QvText *noticeText() const { return m_notice; }

private:
    void onPassed();
    void refreshButton();

    std::function<void()> m_onSuccess;
    QString m_phone;
    SmsCodeLogic *m_sms;
    SmsCodeCheck *m_check;
    SmsCodeInput *m_input;
    QvText *m_heading;
    QvText *m_notice;
    QvText *m_send;
};
