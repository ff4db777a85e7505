#pragma once

#include "core/utils/clock.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

// One SMS-code request with its 60-second countdown on the application clock. Each page that
// asks for a code owns one; disposing it (or destroying it) stops the countdown.
class SmsCodeLogic final : public QObject
{
    Q_OBJECT
public:
    explicit SmsCodeLogic(QObject *parent = nullptr);
    ~SmsCodeLogic() override;

    // Seconds until a new code may be requested; 0 while one may.
    Observable<int> countdown{0};

    bool isCdTime() const { return countdown.get() > 0; }
    // What the get-code control reads: "获取验证码", or "重新获取" with the seconds left and "秒".
    QString buttonText() const;
    QCoro::Task<> sendSmsCaptcha(QString phone);
    void dispose();

    static constexpr int countdownSeconds = 60;

private:
    void startCountdown();

    std::unique_ptr<ClockTimer> m_timer;
    int m_ticks = 0;
};
