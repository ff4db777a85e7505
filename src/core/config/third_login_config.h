#pragma once

#include <QString>

// The identity services of the web login: their hosts and this application's app ids there.
// Fixed for the product, kept in this one place; tests point them at their own server.
struct ThirdLoginConfig
{
    // "https://" and the host, without a trailing "/".
    QString wxWebHost = QStringLiteral("https://open.weixin.qq.com");
    QString wxAppId = QStringLiteral("wx3b5c0e7d91a24f68");
    QString qqWebHost = QStringLiteral("https://graph.qq.com");
    QString qqAppId = QStringLiteral("102047316");

    static ThirdLoginConfig &current();
};
