#pragma once

#include <QList>
#include <QString>
#include <functional>

// Whether the machine has a network connection, as the platform reports its connection kinds
// ("none", "wifi", "ethernet", "mobile", "other").
class NetworkUtils final
{
public:
    NetworkUtils() = delete;

    using ConnectivityQuery = std::function<QList<QString>()>;

    static bool isConnected();
    // True when any kind is not "none".
    static bool isConnected(const QList<QString> &kinds);

    // The platform's query: Qt's network information when a backend reports it, else the
    // network interfaces that are up.
    static QList<QString> queryConnectivity();
    // Tests install their own answers; an empty function restores the platform's.
    static void setConnectivityQuery(ConnectivityQuery query);
};
