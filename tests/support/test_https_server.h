#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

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

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsTo(const QByteArray &path) const;

    static Reply envelope(int code, const QString &msg, const nlohmann::ordered_json *data);
    static Reply ok(const nlohmann::ordered_json &data);
    static Reply raw(QByteArray body, int status = 200);

protected:
    void incomingConnection(qintptr socket) override;

private:
    void serve(QSslSocket *socket);
    void onReadable(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request);
    static void writeReply(QTcpSocket *socket, const Reply &reply);

    QSslCertificate m_certificate;
    QSslKey m_key;
    QMap<QByteArray, Handler> m_handlers;
    QList<Request> m_requests;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_held;
    bool m_stallHandshake = false;
    bool m_stopReading = false;
};
