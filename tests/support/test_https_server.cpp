#include "support/test_https_server.h"

#include "core/http/http.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/utils/memory_utils.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {
QByteArray bioBytes(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

bool addExtension(X509 *cert, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

// A fresh P-256 key and a self-signed certificate for 127.0.0.1, valid for a day.
bool makeCertificate(QByteArray &certPem, QByteArray &keyPem)
{
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        X509_set_version(cert, 2);
        unsigned char serial[8];
        RAND_bytes(serial, sizeof serial);
        BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
        BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
        BN_free(bn);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME *name = X509_get_subject_name(cert);
        // A name of its own per server: two servers' certificates trusted at once must not
        // be mistaken for one another while the chain is built.
        const QByteArray common =
            "quorvel-test-" + QByteArray(reinterpret_cast<const char *>(serial), 8).toHex();
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char *>(common.constData()), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        ok = addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1") &&
             addExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
             addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
             X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        BIO *certBio = BIO_new(BIO_s_mem());
        BIO *keyBio = BIO_new(BIO_s_mem());
        ok = PEM_write_bio_X509(certBio, cert) == 1 &&
             PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        certPem = bioBytes(certBio);
        keyPem = bioBytes(keyBio);
        BIO_free(certBio);
        BIO_free(keyBio);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

QByteArray reasonPhrase(int status)
{
    return status >= 200 && status < 300 ? QByteArrayLiteral("OK") : QByteArrayLiteral("Status");
}
} // namespace

nlohmann::ordered_json TestHttpsServer::Request::json() const
{
    return nlohmann::ordered_json::parse(body.constBegin(), body.constEnd(), nullptr, false);
}

TestHttpsServer::TestHttpsServer()
{
    QByteArray certPem;
    QByteArray keyPem;
    if (makeCertificate(certPem, keyPem)) {
        m_certificate = QSslCertificate(certPem, QSsl::Pem);
        m_key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(m_certificate);
    config.setPrivateKey(m_key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    setSslConfiguration(config);
    connect(this, &QSslServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection())
            serve(qobject_cast<QSslSocket *>(socket));
    });
}

TestHttpsServer::~TestHttpsServer()
{
    for (const auto &socket : m_held) {
        if (socket)
            socket->abort();
    }
}

bool TestHttpsServer::start()
{
    return !m_certificate.isNull() && !m_key.isNull() && listen(QHostAddress::LocalHost, 0);
}

QString TestHttpsServer::origin() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(serverPort());
}

void TestHttpsServer::useAsService()
{
    KvStore::putString(SettingKeys::serviceHost.key, origin());
    Http::setTestTrustedCertificates({m_certificate});
}

void TestHttpsServer::on(const QByteArray &path, Handler handler)
{
    m_handlers.insert(path, std::move(handler));
}

QList<TestHttpsServer::Request> TestHttpsServer::requestsTo(const QByteArray &path) const
{
    QList<Request> found;
    for (const Request &request : m_requests) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

TestHttpsServer::Reply TestHttpsServer::envelope(int code, const QString &msg,
                                                 const nlohmann::ordered_json *data)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["code"] = code;
    body["msg"] = msg.toStdString();
    if (data)
        body["data"] = *data;
    return raw(QByteArray::fromStdString(body.dump()));
}

TestHttpsServer::Reply TestHttpsServer::ok(const nlohmann::ordered_json &data)
{
    return envelope(0, QStringLiteral("ok"), &data);
}

TestHttpsServer::Reply TestHttpsServer::raw(QByteArray body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

void TestHttpsServer::incomingConnection(qintptr socket)
{
    if (!m_stallHandshake) {
        QSslServer::incomingConnection(socket);
        return;
    }
    // Accepted, but no TLS is ever spoken on it.
    auto *plain = new QTcpSocket(this);
    plain->setSocketDescriptor(socket);
    m_held.append(plain);
}

void TestHttpsServer::serve(QSslSocket *socket)
{
    if (!socket)
        return;
    socket->setParent(this);
    m_held.append(socket);
    m_connections[socket].number = ++m_accepted;
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_connections.remove(socket);
        socket->deleteLater();
    });
    if (m_stopReading || m_paceBytes > 0) {
        // A small kernel buffer, so what the server does not read holds the client's body back
        // (the system would otherwise take megabytes in).
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
    }
    if (m_stopReading) {
        // The body stops at the kernel's buffers, so the client cannot finish sending.
        socket->setReadBufferSize(1024);
        return;
    }
    if (m_paceBytes > 0) {
        socket->setReadBufferSize(m_paceBytes);
        auto *pace = new QTimer(socket);
        connect(pace, &QTimer::timeout, this, [this, socket] { onReadable(socket); });
        pace->start(m_paceMs);
        return;
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    onReadable(socket);
}

void TestHttpsServer::onReadable(QTcpSocket *socket)
{
    // A paced connection stops reading from the moment stopReading is set.
    if (m_paceBytes > 0 && m_stopReading)
        return;
    Connection &connection = m_connections[socket];
    qint64 allowance = m_paceBytes > 0 ? m_paceBytes : std::numeric_limits<qint64>::max();
    while (allowance > 0 && socket->bytesAvailable() > 0) {
        if (!connection.inBody && connection.pending.isEmpty())
            connection.reading.start();
        if (!connection.inBody) {
            // The head arrives in small pieces; it is parsed once it is whole.
            const QByteArray data = socket->read(std::min<qint64>(allowance, 64 * 1024));
            allowance -= data.size();
            connection.pending += data;
            takeHead(connection);
        } else {
            // The body is read straight into its place, reserved once from its length: a
            // body of tens of megabytes is neither gathered in pieces nor copied out again.
            const qint64 want = std::min(allowance, connection.bodyLength - connection.bodyRead);
            const qint64 got = socket->read(connection.request.body.data() + connection.bodyRead,
                                            std::min(want, socket->bytesAvailable()));
            if (got <= 0)
                return;
            allowance -= got;
            connection.bodyRead += got;
        }
        if (connection.inBody && connection.bodyRead == connection.bodyLength)
            finishRequest(socket, connection);
    }
}

void TestHttpsServer::takeHead(Connection &connection)
{
    QByteArray &pending = connection.pending;
    const qsizetype headerEnd = pending.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request &request = connection.request;
    request = Request();
    const QList<QByteArray> lines = pending.left(headerEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    request.method = start.value(0);
    const QByteArray target = start.value(1);
    const qsizetype mark = target.indexOf('?');
    request.path = mark < 0 ? target : target.left(mark);
    request.query = mark < 0 ? QByteArray() : target.mid(mark + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    // A length that is not a count reads as none.
    connection.bodyLength =
        std::max<qint64>(0, request.headers.value("content-length", "0").toLongLong());
    request.body.resize(connection.bodyLength);
    MemoryUtils::adviseHugePages(request.body.data(), request.body.size());
    // What came with the head: the body's first bytes, perhaps the next request's too.
    const QByteArray rest = pending.mid(headerEnd + 4);
    const qsizetype inBody = std::min<qsizetype>(rest.size(), connection.bodyLength);
    std::copy_n(rest.constData(), inBody, request.body.data());
    connection.bodyRead = inBody;
    pending = rest.mid(inBody);
    connection.inBody = true;
}

void TestHttpsServer::finishRequest(QTcpSocket *socket, Connection &connection)
{
    Request request = std::move(connection.request);
    connection.request = Request();
    connection.inBody = false;
    request.connection = connection.number;
    request.readMs = connection.reading.elapsed();
    if (!connection.pending.isEmpty())
        connection.reading.start();
    const QByteArray prefix = "/quorvel/app/";
    if (request.path.startsWith(prefix))
        request.path = request.path.mid(prefix.size());
    m_requests.append(request);
    respond(socket, request);
    // A request that came whole with the one before it.
    takeHead(connection);
    if (connection.inBody && connection.bodyRead == connection.bodyLength)
        finishRequest(socket, connection);
}

void TestHttpsServer::respond(QTcpSocket *socket, const Request &request)
{
    const auto handler = m_handlers.constFind(request.path);
    const Reply reply = handler != m_handlers.cend() ? (*handler)(request)
                                                     : raw(QByteArrayLiteral("not found"), 404);
    if (reply.mode == Reply::Mode::neverAnswer)
        return;
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(reply.delayMs, this, [this, guard, reply] {
        if (guard)
            writeReply(guard, reply);
    });
}

void TestHttpsServer::writeReply(QTcpSocket *socket, const Reply &reply) const
{
    // A body without a length ends only with the connection.
    const bool keepOpen = m_keepAlive && !reply.withoutLength;
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: application/json; charset=utf-8\r\n";
    const bool chunked = reply.chunkBytes > 0;
    if (chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (!reply.withoutLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (auto it = reply.headers.cbegin(); it != reply.headers.cend(); ++it)
        head += it.key() + ": " + it.value() + "\r\n";
    head += keepOpen ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    socket->write(head);
    if (reply.mode == Reply::Mode::dropMidReply) {
        socket->write(reply.body.left(reply.body.size() / 2));
        socket->flush();
        QTimer::singleShot(50, socket, [socket] { socket->abort(); });
        return;
    }
    if (chunked) {
        writeChunks(socket, reply, 0, keepOpen);
        return;
    }
    socket->write(reply.body);
    if (!keepOpen)
        socket->disconnectFromHost();
}

void TestHttpsServer::writeChunks(QTcpSocket *socket, const Reply &reply, qsizetype from,
                                  bool keepOpen) const
{
    const QByteArray piece = reply.body.mid(from, reply.chunkBytes);
    socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
    if (piece.isEmpty()) {
        if (!keepOpen)
            socket->disconnectFromHost();
        return;
    }
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(reply.chunkIntervalMs, this, [this, guard, reply, from, keepOpen] {
        if (guard)
            writeChunks(guard, reply, from + reply.chunkBytes, keepOpen);
    });
}
