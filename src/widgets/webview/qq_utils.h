#pragma once

#include <QString>
#include <functional>

// QQ sign-in: on the desktop always the QQ Connect web login.
class QQUtils final
{
public:
    QQUtils() = delete;
    static void login(std::function<void(QString code)> onCode) { _loginByWeb(std::move(onCode)); }
    static void _loginByWeb(std::function<void(QString code)> onCode);
};
