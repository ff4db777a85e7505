#include "core/http/http_exchange.h"

#include <QNetworkReply>
#include <QSslError>

HttpExchange::HttpExchange(QNetworkReply *reply, Limits limits, Sink sink, Progress progress)
    : m_reply(reply)
    , m_limits(limits)
    , m_sink(std::move(sink))
    , m_progress(std::move(progress))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpExchange::onTimeout);
    // A fresh connection is up once its TLS session is; a request on a kept-alive connection
    // gets no such notice, so its first body bytes going out end the connect phase too.
    connect(reply, &QNetworkReply::encrypted, this, [this] {
        if (m_phase == Phase::connecting)
            enter(m_limits.bodySize > 0 ? Phase::sending : Phase::receiving);
    });
    // Fully sent: the upload progress reaching the total (the body handed to the TLS socket).
    // Not requestSent: Qt 6.4 emits it over HTTP/1.1 once the head and the first part of the
    // body are out, long before a large body is. Until the total every step of progress
    // restarts the send limit, so a large body on a slow line never fails for taking long,
    // only for stalling.
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        if (m_phase == Phase::receiving || sent <= 0)
            return;
        enter(total >= 0 && sent >= total ? Phase::receiving : Phase::sending);
    });
    // The errors are never ignored: the handshake fails and the reply finishes with them.
    connect(reply, &QNetworkReply::sslErrors, this, [this] { m_sslFailed = true; });
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpExchange::onData);
    connect(reply, &QNetworkReply::readyRead, this, &HttpExchange::onData);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (m_progress)
            m_progress(received, total);
    });
    connect(reply, &QNetworkReply::finished, this, &HttpExchange::onFinished);
    enter(Phase::connecting);
}

HttpExchange::~HttpExchange()
{
    if (m_reply) {
        m_reply->disconnect(this);
        if (!m_reply->isFinished())
            m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpExchange::enter(Phase phase)
{
    m_phase = phase;
    switch (phase) {
    case Phase::connecting:
        m_timer.start(m_limits.connectMs);
        break;
    case Phase::sending:
        m_timer.start(m_limits.sendMs);
        break;
    case Phase::receiving:
        m_timer.start(m_limits.receiveMs);
        break;
    }
}

void HttpExchange::onTimeout()
{
    if (m_finished || m_error)
        return;
    HttpError error;
    switch (m_phase) {
    case Phase::connecting:
        error.kind = HttpError::Kind::connectionTimeout;
        error.text = QStringLiteral("connection timed out");
        break;
    case Phase::sending:
        error.kind = HttpError::Kind::sendTimeout;
        error.text = QStringLiteral("send timed out");
        break;
    case Phase::receiving:
        error.kind = HttpError::Kind::receiveTimeout;
        error.text = QStringLiteral("receive timed out");
        break;
    }
    fail(error);
}

void HttpExchange::cancel()
{
    if (m_finished || m_error)
        return;
    fail(HttpError{HttpError::Kind::cancel, QStringLiteral("cancelled")});
}

void HttpExchange::fail(HttpError error)
{
    m_error = std::move(error);
    m_timer.stop();
    if (m_reply && !m_reply->isFinished())
        m_reply->abort();
}

void HttpExchange::onData()
{
    if (m_finished || m_error || !m_reply)
        return;
    // Data may arrive before the request-sent notice on a reused connection.
    enter(Phase::receiving);
    if (m_reply->bytesAvailable() <= 0)
        return;
    const QByteArray chunk = m_reply->readAll();
    if (!m_sink) {
        m_body += chunk;
    } else if (!m_sink(chunk)) {
        fail(HttpError{HttpError::Kind::other, QStringLiteral("cannot write the file")});
    }
}

void HttpExchange::onFinished()
{
    if (m_finished)
        return;
    m_timer.stop();
    if (!m_error && m_reply) {
        onData();
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError code = m_reply->error();
        if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
            m_error = HttpError{HttpError::Kind::badResponse, m_reply->errorString(),
                                status.toInt(), int(code)};
        } else if (code != QNetworkReply::NoError) {
            HttpError error{HttpError::Kind::unknown, m_reply->errorString(), 0, int(code)};
            if (m_sslFailed || code == QNetworkReply::SslHandshakeFailedError)
                error.kind = HttpError::Kind::badCertificate;
            else if (code == QNetworkReply::OperationCanceledError)
                error.kind = HttpError::Kind::cancel;
            else if (code >= QNetworkReply::ConnectionRefusedError &&
                     code <= QNetworkReply::UnknownNetworkError)
                error.kind = HttpError::Kind::connectionError;
            m_error = error;
        }
    }
    m_finished = true;
    Q_EMIT finished();
}
