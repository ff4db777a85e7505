#pragma once

#include "core/http/http_envelope.h"
#include "core/http/http_error.h"
#include "core/http/http_exchange.h"
#include "core/http/http_timeouts.h"
#include "core/http/result.h"

#include <QByteArray>
#include <QCoroFuture>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkRequest;

// A transport failure that Http::upload leaves to its caller.
class HttpException final : public std::exception
{
public:
    explicit HttpException(HttpError error);
    const HttpError &error() const { return m_error; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    HttpError m_error;
    QByteArray m_what;
};

// Named arguments of Http::post.
struct HttpPostOptions
{
    // Added to the request hook's headers.
    QMap<QString, QString> headers;
    // The JSON body; a body serialised beforehand (rawBody) wins.
    std::optional<ordered_json> requestBody;
    QByteArray rawBody;
    QMap<QString, QString> requestParams;
    int sendTimeoutMs = HttpTimeouts::defaultMs;
    int receiveTimeoutMs = HttpTimeouts::defaultMs;
    // A body of megabytes (the whole-library sync), written and sent from the network thread
    // (HttpNetworkThread) and its reply read on the pool: nothing of it passes through the UI
    // thread. Wins over rawBody and requestBody; the reader must be thread-safe.
    std::function<QByteArray()> bulkBody;
};

// The one HTTPS client of the service. One network manager on the UI thread; every request
// goes through the request hook; no request, reply or header is ever logged. Only https is
// spoken and certificate errors are never ignored; redirects are not followed.
class Http final
{
public:
    Http() = delete;

    // "<serviceHost>/quorvel/app/"
    static QString baseUrl();
    static QString url(const QString &path) { return baseUrl() + path; }

    template <typename T>
    static QCoro::Task<Result<T>> post(HttpReader<T> reader, QString url, HttpPostOptions options)
    {
        const bool offThread = bool(options.bulkBody);
        // Arguments are named: GCC 12 destroys a temporary argument of a coroutine twice
        // when the call stands in a co_await expression.
        const QUrl address(url);
        QCoro::Task<Transfer> sending = send(address, std::move(options));
        Transfer transfer = co_await std::move(sending);
        if (transfer.error)
            co_return Result<T>::failure(reportFailure(*transfer.error));
        if (!offThread)
            co_return readReply<T>(transfer.body, reader, HttpReplyTexts::post());
        // The reply moves to the pool, which lets it go there.
        QFuture<Result<T>> reading = QtConcurrent::run([body = std::move(transfer.body), reader] {
            return readReply<T>(body, reader, HttpReplyTexts::post());
        });
        Result<T> result = co_await reading;
        co_return result;
    }

    // Multipart POST of the form to "oss/upload" (120 s each way). Transport errors are thrown
    // as HttpException; Api::uploadFile catches them.
    template <typename T>
    static QCoro::Task<Result<T>> upload(HttpReader<T> reader, QString filePath)
    {
        const Transfer transfer = co_await sendFile(filePath);
        if (transfer.error)
            throw HttpException(*transfer.error);
        co_return readReply<T>(transfer.body, reader, HttpReplyTexts::upload());
    }

    // Downloads url into targetPath, reporting (received, total) as data arrives. The file is
    // written atomically: on any failure nothing is left at targetPath.
    static QCoro::Task<Result<QString>> download(std::function<void(qint64, qint64)> progress,
                                                 QString targetPath, QString url);
    // The most a download holds unread: one chunk's copy and write stay well inside a frame.
    static constexpr qint64 downloadReadBufferSize = 1024 * 1024;

    static QString handlerException(const HttpError &error)
    {
        return HttpErrorText::handlerException(error);
    }

    // The request hook: "User-Agent" always; "Authorization" (the signed-in token alone, or
    // "" when nobody is signed in) only when scheme, host and port are the service's.
    static void applyRequestHook(QNetworkRequest &request);
    static bool isServiceUrl(const QUrl &url);
    static QString userAgent();
    static constexpr const char *clientTag = "QuorvelDesktop";

    // Tests only: certificates trusted beside the system's, for a server made at test start.
    static void setTestTrustedCertificates(QList<QSslCertificate> certificates);
    // The same trust for the application's other HTTPS clients (the picture cache).
    static void applyTestTrust(QNetworkRequest &request);

private:
    using Transfer = HttpOutcome;
    static QNetworkAccessManager &client();
    static QNetworkRequest makeRequest(const QUrl &url);
    static QCoro::Task<Transfer> send(QUrl url, HttpPostOptions options);
    static QCoro::Task<Transfer> sendFile(QString filePath);
    static QCoro::Task<Transfer> sendBulk(QNetworkRequest request, HttpPostOptions options);
    static void forgetStalledConnections(const std::optional<HttpError> &error, bool bulk);
    // Writes step 2's two debug lines and answers the writer's message.
    static QString reportFailure(const HttpError &error);
};
