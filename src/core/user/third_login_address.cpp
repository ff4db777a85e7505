#include "core/user/third_login_address.h"

#include "core/config/third_login_config.h"

#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

namespace {
QString encodedWhole(const QString &address)
{
    return QString::fromLatin1(QUrl(address).toEncoded());
}

bool sameEndpoint(const QUrl &a, const QUrl &b)
{
    const int defaultPort = a.scheme() == QLatin1String("http") ? 80 : 443;
    return a.scheme() == b.scheme() && a.host() == b.host() && !a.host().isEmpty() &&
           a.port(defaultPort) == b.port(defaultPort) && a.path() == b.path();
}
} // namespace

QString ThirdLoginAddress::newState()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int size = sizeof(alphabet) - 1;
    QString state;
    state.reserve(stateLength);
    for (int i = 0; i < stateLength; ++i)
        state += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(size)]);
    return state;
}

QString ThirdLoginAddress::wx(const QString &redirect, const QString &state)
{
    const ThirdLoginConfig &config = ThirdLoginConfig::current();
    return config.wxWebHost + QStringLiteral("/connect/qrconnect?appid=") + config.wxAppId +
           QStringLiteral("&redirect_uri=") + encodedWhole(redirect) +
           QStringLiteral("&response_type=code&scope=snsapi_login&state=") + state +
           QStringLiteral("&connect_redirect=1#wechat_redirect");
}

QString ThirdLoginAddress::qq(const QString &redirect, const QString &state)
{
    const ThirdLoginConfig &config = ThirdLoginConfig::current();
    return config.qqWebHost + QStringLiteral("/oauth2.0/authorize?response_type=code&client_id=") +
           config.qqAppId + QStringLiteral("&redirect_uri=") + encodedWhole(redirect) +
           QStringLiteral("&state=") + state;
}

std::optional<QString> ThirdLoginAddress::watch(const QString &address, const QString &redirect,
                                                const QString &state, bool done)
{
    if (done || address.isEmpty() || state.isEmpty())
        return std::nullopt;
    const QUrl url(address);
    if (!url.isValid() || !sameEndpoint(url, QUrl(redirect)))
        return std::nullopt;
    const QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("code")) || !query.hasQueryItem(QStringLiteral("state")))
        return std::nullopt;
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty() ||
        query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != state)
        return std::nullopt;
    return code;
}
