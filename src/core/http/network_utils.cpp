#include "core/http/network_utils.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {
NetworkUtils::ConnectivityQuery g_query;
}

bool NetworkUtils::isConnected()
{
    return isConnected(g_query ? g_query() : queryConnectivity());
}

bool NetworkUtils::isConnected(const QList<QString> &kinds)
{
    for (const QString &kind : kinds) {
        if (kind != QLatin1String("none"))
            return true;
    }
    return false;
}

QList<QString> NetworkUtils::queryConnectivity()
{
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    if (loaded) {
        if (QNetworkInformation *info = QNetworkInformation::instance()) {
            switch (info->reachability()) {
            case QNetworkInformation::Reachability::Disconnected:
                return {QStringLiteral("none")};
            case QNetworkInformation::Reachability::Unknown:
                break;
            default:
                return {QStringLiteral("other")};
            }
        }
    }
    QList<QString> kinds;
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        kinds.append(iface.type() == QNetworkInterface::Wifi ? QStringLiteral("wifi")
                                                             : QStringLiteral("ethernet"));
    }
    if (kinds.isEmpty())
        kinds.append(QStringLiteral("none"));
    return kinds;
}

void NetworkUtils::setConnectivityQuery(ConnectivityQuery query)
{
    g_query = std::move(query);
}
