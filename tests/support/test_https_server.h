#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

class QTcpSocket;

// A real HTTPS server on 127.0.0.1 for the service client's tests. Its key and certificate
// (subject alternative name IP 127.0.0.1) are made with libcrypto when it starts; the client
// trusts it only through Http's test hook. It answers per path (the part after
// "/quorvel/app/", or the whole path for other addresses), records every request, and can
// delay, never answer, drop a connection mid-reply, stall the TLS handshake or stop reading.
class TestHttpsServer final : public QSslServer
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QByteArray query;
        // Header names in lower case.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
        // Which connection carried it: 1 for the first the server accepted, and so on.
        int connection = 0;
        // From its first byte read to its last.
        qint64 readMs = 0;

        nlohmann::ordered_json json() const;
    };
    struct Reply
    {
        enum class Mode { normal, neverAnswer, dropMidReply };
        int status = 200;
        QByteArray body;
        QMap<QByteArray, QByteArray> headers;
        int delayMs = 0;
        Mode mode = Mode::normal;
        // No Content-Length: the body ends when the connection closes.
        bool withoutLength = false;
        // Sent chunked, one piece of chunkBytes every chunkIntervalMs (0: all at once).
        int chunkBytes = 0;
        int chunkIntervalMs = 0;
    };
    using Handler = std::function<Reply(const Request &)>;

    TestHttpsServer();
    ~TestHttpsServer() override;

    // Listens on 127.0.0.1 on a free port.
    bool start();
    QString origin() const;
    const QSslCertificate &certificate() const { return m_certificate; }
    // Points the application at this server: the "serviceHost" setting and the trust hook.
    void useAsService();

    void on(const QByteArray &path, Handler handler);
    void setStallHandshake(bool stall) { m_stallHandshake = stall; }
    void setStopReading(bool stop) { m_stopReading = stop; }
    // Replies keep the connection open for the next request instead of closing it.
    void setKeepAlive(bool keep) { m_keepAlive = keep; }
    // Reads at most bytes every intervalMs (0: as fast as data comes), like a slow line; for
    // connections accepted from now on. setStopReading stalls those at once.
    void setReadPace(int bytes, int intervalMs)
    {
        m_paceBytes = bytes;
        m_paceMs = intervalMs;
    }

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsTo(const QByteArray &path) const;

    static Reply envelope(int code, const QString &msg, const nlohmann::ordered_json *data);
    static Reply ok(const nlohmann::ordered_json &data);
    static Reply raw(QByteArray body, int status = 200);

protected:
    void incomingConnection(qintptr socket) override;

private:
    void serve(QSslSocket *socket);
    struct Connection;
    void onReadable(QTcpSocket *socket);
    // Parses the head once it has come whole and starts the body.
    void takeHead(Connection &connection);
    void finishRequest(QTcpSocket *socket, Connection &connection);
    void respond(QTcpSocket *socket, const Request &request);
    void writeReply(QTcpSocket *socket, const Reply &reply) const;
    void writeChunks(QTcpSocket *socket, const Reply &reply, qsizetype from, bool keepOpen) const;

    struct Connection
    {
        int number = 0;
        // Bytes read before the request's head was whole.
        QByteArray pending;
        // The request being read; its body has its full length from the head on.
        Request request;
        bool inBody = false;
        qint64 bodyLength = 0;
        qint64 bodyRead = 0;
        // Since the first byte of the request being read.
        QElapsedTimer reading;
    };

    QSslCertificate m_certificate;
    QSslKey m_key;
    QMap<QByteArray, Handler> m_handlers;
    QList<Request> m_requests;
    QMap<QTcpSocket *, Connection> m_connections;
    int m_accepted = 0;
    QList<QPointer<QTcpSocket>> m_held;
    bool m_stallHandshake = false;
    bool m_stopReading = false;
    bool m_keepAlive = false;
    int m_paceBytes = 0;
    int m_paceMs = 0;
};
