#pragma once

#include "core/http/http_error.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

class QNetworkReply;

// What one exchange ended with: the transport failure, if any, and the body.
struct HttpOutcome
{
    std::optional<HttpError> error;
    QByteArray body;
};

// Watches one reply through its phases with our own timers: connecting (until the TLS session
// is up, or, on a connection kept open from an earlier request, until the first bytes of the
// body or the reply move), sending (inactivity while the body goes out, until it is fully
// sent) and receiving (inactivity between chunks, so a long download never fails for taking
// long). A timer that fires aborts the reply and its phase is recorded, so a time-out is told
// apart from a cancel. Owns the reply.
class HttpExchange final : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        int connectMs = 0;
        int sendMs = 0;
        int receiveMs = 0;
        // Without a body there is nothing to send once the connection is up.
        qint64 bodySize = 0;
    };
    // Receives each chunk of the body as it arrives; without a sink the body is kept.
    using Sink = std::function<bool(const QByteArray &chunk)>;
    using Progress = std::function<void(qint64 received, qint64 total)>;

    HttpExchange(QNetworkReply *reply, Limits limits, Sink sink = {}, Progress progress = {});
    ~HttpExchange() override;

    bool isFinished() const { return m_finished; }
    // After finished: the transport failure, if any, and the body (without a sink).
    const std::optional<HttpError> &error() const { return m_error; }
    const QByteArray &body() const { return m_body; }

    // Aborts the exchange as a cancel.
    void cancel();

Q_SIGNALS:
    void finished();

private:
    enum class Phase { connecting, sending, receiving };

    void enter(Phase phase);
    void onTimeout();
    void onData();
    void onFinished();
    void fail(HttpError error);

    QPointer<QNetworkReply> m_reply;
    Limits m_limits;
    Sink m_sink;
    Progress m_progress;
    QTimer m_timer;
    Phase m_phase = Phase::connecting;
    std::optional<HttpError> m_error;
    bool m_sslFailed = false;
    bool m_finished = false;
    QByteArray m_body;
};
