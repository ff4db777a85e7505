#include "core/utils/sntp_client.h"

#include "core/utils/clock.h"
#include "core/utils/time_utils.h"

#include <QByteArray>
#include <QCoroSignal>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QObject>
#include <QUdpSocket>
#include <memory>

namespace {

constexpr int kPacketSize = 48;
constexpr int kOriginateAt = 24;
constexpr int kReceiveAt = 32;
constexpr int kTransmitAt = 40;
// Seconds from 1900-01-01 (NTP era 0) to 1970-01-01.
constexpr qint64 kNtpToUnixSeconds = 2'208'988'800;
constexpr qint64 kEraSeconds = qint64(1) << 32;

quint32 readU32(const QByteArray &data, int at)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + at;
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

void writeU32(QByteArray &data, int at, quint32 value)
{
    data[at] = char(value >> 24);
    data[at + 1] = char(value >> 16);
    data[at + 2] = char(value >> 8);
    data[at + 3] = char(value);
}

// NTP timestamps wrap in 2036; a seconds value with the top bit clear is taken to be in the
// next era, which keeps 1968 to 2104 unambiguous.
qint64 ntpToUnixMs(quint32 seconds, quint32 fraction)
{
    qint64 unixSeconds = qint64(seconds) - kNtpToUnixSeconds;
    if ((seconds & 0x80000000u) == 0)
        unixSeconds += kEraSeconds;
    const qint64 millis = qint64((quint64(fraction) * 1000 + (quint64(1) << 31)) >> 32);
    return unixSeconds * 1000 + millis;
}

void writeTimestamp(QByteArray &data, int at, qint64 unixMs)
{
    qint64 unixSeconds = unixMs / 1000;
    qint64 millis = unixMs % 1000;
    if (millis < 0) {
        millis += 1000;
        --unixSeconds;
    }
    const quint32 seconds = quint32(quint64(unixSeconds + kNtpToUnixSeconds) & 0xFFFFFFFFu);
    const quint32 fraction = quint32(((quint64(millis) << 32) + 500) / 1000);
    writeU32(data, at, seconds);
    writeU32(data, at + 4, fraction);
}

bool isZeroTimestamp(const QByteArray &data, int at)
{
    return readU32(data, at) == 0 && readU32(data, at + 4) == 0;
}

class SntpQuery final : public QObject
{
    Q_OBJECT

public:
    SntpQuery(QString host, quint16 port)
        : m_host(std::move(host))
        , m_port(port)
    {}

    ~SntpQuery() override
    {
        if (m_lookupId >= 0)
            QHostInfo::abortHostLookup(m_lookupId);
    }

    void start(qint64 timeoutMs)
    {
        if (m_host.trimmed().isEmpty()) {
            finish(std::nullopt);
            return;
        }
        m_timer = Clock::current().start(timeoutMs, false, this, [this] { finish(std::nullopt); });
        m_lookupId = QHostInfo::lookupHost(m_host.trimmed(), this, &SntpQuery::onLookedUp);
    }

    bool isFinished() const { return m_finished; }
    std::optional<qint64> result() const { return m_result; }

Q_SIGNALS:
    void finished();

private:
    void onLookedUp(const QHostInfo &info)
    {
        m_lookupId = -1;
        if (m_finished)
            return;
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            finish(std::nullopt);
            return;
        }
        m_server = info.addresses().constFirst();
        for (const QHostAddress &address : info.addresses()) {
            if (address.protocol() == QAbstractSocket::IPv4Protocol) {
                m_server = address;
                break;
            }
        }
        const bool v4 = m_server.protocol() == QAbstractSocket::IPv4Protocol;
        if (!m_socket.bind(v4 ? QHostAddress(QHostAddress::AnyIPv4)
                              : QHostAddress(QHostAddress::AnyIPv6),
                           0)) {
            finish(std::nullopt);
            return;
        }
        connect(&m_socket, &QUdpSocket::readyRead, this, &SntpQuery::onReadyRead);

        QByteArray request(kPacketSize, '\0');
        request[0] = char((0 << 6) | (4 << 3) | 3); // no leap warning, version 4, client
        m_sentAt = TimeUtils::now();
        writeTimestamp(request, kTransmitAt, m_sentAt);
        m_sentTransmit = request.mid(kTransmitAt, 8);
        if (m_socket.writeDatagram(request, m_server, m_port) != kPacketSize)
            finish(std::nullopt);
    }

    void onReadyRead()
    {
        while (!m_finished && m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = m_socket.receiveDatagram();
            const qint64 receivedAt = TimeUtils::now();
            if (!datagram.isValid())
                continue;
            // Only the server asked may answer; anything else is not this exchange.
            if (datagram.senderPort() != int(m_port) ||
                !datagram.senderAddress().isEqual(m_server, QHostAddress::ConvertV4MappedToIPv4))
                continue;
            finish(offsetFrom(datagram.data(), receivedAt));
        }
    }

    std::optional<qint64> offsetFrom(const QByteArray &reply, qint64 receivedAt) const
    {
        if (reply.size() < kPacketSize)
            return std::nullopt;
        const auto first = uchar(reply[0]);
        const int leap = first >> 6;
        const int version = (first >> 3) & 0x7;
        const int mode = first & 0x7;
        const int stratum = uchar(reply[1]);
        if (mode != 4 || version < 1 || version > 4 || leap == 3 || stratum == 0 || stratum > 15)
            return std::nullopt;
        if (reply.mid(kOriginateAt, 8) != m_sentTransmit)
            return std::nullopt;
        if (isZeroTimestamp(reply, kReceiveAt) || isZeroTimestamp(reply, kTransmitAt))
            return std::nullopt;
        const qint64 serverReceived =
            ntpToUnixMs(readU32(reply, kReceiveAt), readU32(reply, kReceiveAt + 4));
        const qint64 serverSent =
            ntpToUnixMs(readU32(reply, kTransmitAt), readU32(reply, kTransmitAt + 4));
        return ((serverReceived - m_sentAt) + (serverSent - receivedAt)) / 2;
    }

    void finish(std::optional<qint64> result)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_result = result;
        m_timer.reset();
        if (m_lookupId >= 0) {
            QHostInfo::abortHostLookup(m_lookupId);
            m_lookupId = -1;
        }
        disconnect(&m_socket, nullptr, this, nullptr);
        Q_EMIT finished();
    }

    QString m_host;
    quint16 m_port;
    QUdpSocket m_socket;
    std::unique_ptr<ClockTimer> m_timer;
    int m_lookupId = -1;
    QHostAddress m_server;
    QByteArray m_sentTransmit;
    qint64 m_sentAt = 0;
    bool m_finished = false;
    std::optional<qint64> m_result;
};

} // namespace

QCoro::Task<std::optional<qint64>> SntpClient::queryOffset(QString host, quint16 port,
                                                           qint64 timeoutMs)
{
    // Deleted later rather than here, so that nothing of the query's own call stack can still
    // be running when it goes.
    auto *query = new SntpQuery(std::move(host), port);
    query->start(timeoutMs);
    if (!query->isFinished())
        co_await qCoro(query, &SntpQuery::finished);
    const std::optional<qint64> result = query->result();
    query->deleteLater();
    co_return result;
}

#include "sntp_client.moc"
