#pragma once

#include <QString>
#include <functional>

// WeChat sign-in: on the desktop always the QR-connect web login.
class WxUtils final
{
public:
    WxUtils() = delete;
    static void login(std::function<void(QString code)> onCode) { _loginByWeb(std::move(onCode)); }
    static void _loginByWeb(std::function<void(QString code)> onCode);
};
