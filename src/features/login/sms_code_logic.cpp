#include "features/login/sms_code_logic.h"

#include "core/http/api.h"
#include "core/utils/string_utils.h"
#include "core/utils/toast_utils.h"
#include "features/login/login_page_logic.h"

#include <QPointer>

SmsCodeLogic::SmsCodeLogic(QObject *parent)
    : QObject(parent)
{}

SmsCodeLogic::~SmsCodeLogic()
{
    dispose();
}

QCoro::Task<> SmsCodeLogic::sendSmsCaptcha(QString phone)
{
    if (const QString problem = LoginPageLogic::checkPhone(phone); !problem.isEmpty()) {
        ToastUtils::show(problem);
        co_return;
    }
    QPointer<SmsCodeLogic> self(this);
    QCoro::Task<Result<ordered_json>> asking = Api::sendSmsCaptcha(phone);
    const Result<ordered_json> result = co_await std::move(asking);
    if (!self)
        co_return;
    if (!result.isSuccess()) {
        ToastUtils::show(result.msg);
        co_return;
    }
    ToastUtils::show(QStringLiteral("验证码发送成功，请注意查收"));
    startCountdown();
}

QString SmsCodeLogic::buttonText() const
{
    if (!isCdTime())
        return QStringLiteral("获取验证码");
    return QStringLiteral("重新获取") + QString::number(countdown.get()) + QStringLiteral("秒");
}

void SmsCodeLogic::startCountdown()
{
    dispose();
    m_ticks = 0;
    countdown.set(countdownSeconds);
    m_timer = Clock::current().start(1000, true, this, [this] {
        ++m_ticks;
        if (m_ticks < countdownSeconds) {
            countdown.set(countdownSeconds - m_ticks);
            return;
        }
        countdown.set(0);
        // Stopped, not destroyed: this runs inside the timer's own callback.
        if (m_timer)
            m_timer->stop();
    });
}

void SmsCodeLogic::dispose()
{
    if (m_timer)
        m_timer->stop();
    m_timer.reset();
    countdown.set(0);
}
