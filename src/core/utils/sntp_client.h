#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>

// A minimal SNTP client (one unicast request, NTP version 4, client mode) for comparing the
// device clock with network time. Device time is TimeUtils::now(), so a fake clock in tests
// also drives the time-out.
class SntpClient
{
public:
    static constexpr quint16 kDefaultPort = 123;
    static constexpr qint64 kTimeoutMs = 5000;

    // Network time minus device time in milliseconds, from the four timestamps of one
    // exchange: ((T2 - T1) + (T3 - T4)) / 2. None when the name does not resolve, nothing
    // valid arrives within timeoutMs, or the server's reply is malformed: shorter than 48
    // bytes, not server mode, unsynchronised (leap indicator 3, stratum 0 or above 15), not an
    // answer to this request (originate timestamp), or with a zero receive or transmit time.
    // Datagrams from any other address or port are ignored.
    static QCoro::Task<std::optional<qint64>> queryOffset(QString host, quint16 port = kDefaultPort,
                                                          qint64 timeoutMs = kTimeoutMs);
};
