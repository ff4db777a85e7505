#include "core/http/http_error.h"

#include <QNetworkReply>
#include <array>
#include <utility>

QString HttpErrorText::connectionErrorMessage(const QString &text)
{
    static const std::array<std::pair<const char *, const char *>, 10> fragments{{
        {"network is unreachable", "无可用网络"},
        {"no internet", "无可用网络"},
        {"failed host lookup", "DNS解析失败"},
        {"could not find host", "DNS解析失败"},
        {"cannot resolve host", "DNS解析失败"},
        {"no such host", "DNS解析失败"},
        {"connection refused", "无法连接到服务器"},
        {"timed out", "连接超时"},
        {"software caused connection abort", "连接中断"},
        {"connection reset by peer", "连接被中断"},
    }};
    const QString lower = text.toLower();
    for (const auto &[fragment, message] : fragments) {
        if (lower.contains(QLatin1String(fragment)))
            return QString::fromUtf8(message);
    }
    return QStringLiteral("网络连接失败：") + text;
}

QString HttpErrorText::handlerException(const HttpError &error)
{
    using Kind = HttpError::Kind;
    switch (error.kind) {
    case Kind::connectionTimeout:
        return QStringLiteral("网络连接超时");
    case Kind::sendTimeout:
        return QStringLiteral("网络请求超时");
    case Kind::receiveTimeout:
        return QStringLiteral("网络响应超时");
    case Kind::badCertificate:
        return QStringLiteral("网络证书错误");
    case Kind::badResponse:
        return QStringLiteral("网络响应错误") + QString::number(error.status);
    case Kind::cancel:
        return QStringLiteral("网络请求取消");
    case Kind::connectionError:
        // Qt names these kinds itself; its texts differ from the platform texts the
        // fragment table was written for.
        switch (error.network) {
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("DNS解析失败");
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("无法连接到服务器");
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("连接被中断");
        default:
            return connectionErrorMessage(error.text);
        }
    case Kind::unknown:
        return QStringLiteral("网络未知错误：") + error.text;
    case Kind::other:
        break;
    }
    return QStringLiteral("未知网络异常：") + error.text;
}
