#include "features/user/sms_code/sms_code_check.h"

#include "core/http/api.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"

#include <QPointer>

SmsCodeCheck::SmsCodeCheck(QString phone, std::function<void()> onPassed, QObject *parent)
    : QObject(parent)
    , m_phone(std::move(phone))
    , m_onPassed(std::move(onPassed))
{}

void SmsCodeCheck::setCode(const QString &code)
{
    m_code = code;
    if (m_code.size() < codeLength)
        m_posted.clear();
    checkIfDue();
}

void SmsCodeCheck::checkIfDue()
{
    if (m_checking || m_code.size() != codeLength || m_code == m_posted ||
        m_refused.contains(m_code))
        return;
    m_posted = m_code;
    unawaited(check(m_code));
}

QCoro::Task<> SmsCodeCheck::check(QString code)
{
    m_checking = true;
    QPointer<SmsCodeCheck> self(this);
    QCoro::Task<Result<ordered_json>> asking = Api::checkSmsCode(m_phone, code);
    const Result<ordered_json> result = co_await std::move(asking);
    if (!self)
        co_return;
    m_checking = false;
    if (result.isSuccess()) {
        // A copy: the callback may close the page that owns this check.
        const std::function<void()> passed = m_onPassed;
        if (passed)
            passed();
        co_return;
    }
    ToastUtils::show(result.msg);
    if (result.code != -1)
        m_refused.insert(code);
    // Digits changed to another complete code while this one was checked go next.
    checkIfDue();
}
