#pragma once

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

// Checks the code typed on the SMS-code page with the service once its sixth digit is in.
// One check runs at a time; a code completed meanwhile goes next. Six digits the service
// refused are not posted again (a refused code stays refused, and each post spends one of the
// writer's attempts); six digits whose check failed on this side are posted again only once
// the writer edited them.
class SmsCodeCheck final : public QObject
{
    Q_OBJECT
public:
    static constexpr int codeLength = 6;

    // onPassed runs once the service accepted a code.
    SmsCodeCheck(QString phone, std::function<void()> onPassed, QObject *parent = nullptr);

    // Called with the digits after every change.
    void setCode(const QString &code);
    bool isChecking() const { return m_checking; }

private:
    void checkIfDue();
    QCoro::Task<> check(QString code);

    QString m_phone;
    std::function<void()> m_onPassed;
    QString m_code;
    // The complete code last posted; cleared when the writer takes a digit away.
    QString m_posted;
    // Every code the service refused on this page.
    QSet<QString> m_refused;
    bool m_checking = false;
};
