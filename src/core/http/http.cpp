#include "core/http/http.h"

#include "core/http/http_exchange.h"
#include "core/http/http_network_thread.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/user/user_utils.h"
#include "core/utils/app_info.h"
#include "core/utils/device_utils.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroSignal>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QUrlQuery>
#include <QtConcurrent>
#include <memory>

namespace {
QList<QSslCertificate> g_testCertificates;

HttpError insecureUrl()
{
    return HttpError{HttpError::Kind::other, QStringLiteral("only https addresses are used")};
}

QCoro::Task<> waitFinished(HttpExchange *exchange)
{
    if (!exchange->isFinished())
        co_await qCoro(exchange, &HttpExchange::finished);
}

HttpExchange::Limits limits(const HttpPostOptions &options, qint64 bodySize)
{
    return HttpExchange::Limits{HttpTimeouts::scaled(HttpTimeouts::connectMs),
                                HttpTimeouts::scaled(options.sendTimeoutMs),
                                HttpTimeouts::scaled(options.receiveTimeoutMs), bodySize};
}

int defaultPort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}
} // namespace

HttpException::HttpException(HttpError error)
    : m_error(std::move(error))
    , m_what(HttpErrorText::handlerException(m_error).toUtf8())
{}

QString Http::baseUrl()
{
    const auto &entry = SettingKeys::serviceHost;
    QString host =
        KvStore::isOpen() ? KvStore::getString(entry.key, entry.defaultValue) : entry.defaultValue;
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + QStringLiteral("/quorvel/app/");
}

bool Http::isServiceUrl(const QUrl &url)
{
    const QUrl service(baseUrl());
    return url.scheme() == QLatin1String("https") && service.scheme() == url.scheme() &&
           service.host().compare(url.host(), Qt::CaseInsensitive) == 0 &&
           defaultPort(service) == defaultPort(url);
}

QString Http::userAgent()
{
    return QString::fromLatin1(clientTag) + QStringLiteral(" quorvel_for_") +
           DeviceUtils::platformName() + QStringLiteral("_v") + AppInfo::version;
}

void Http::applyRequestHook(QNetworkRequest &request)
{
    request.setRawHeader("User-Agent", userAgent().toUtf8());
    if (!isServiceUrl(request.url()))
        return;
    const std::optional<User> &user = UserUtils::user().get();
    QByteArray token = user ? user->token.toUtf8() : QByteArray();
    // Qt drops a header whose value is null; signed out, the header goes with an empty value.
    if (token.isNull())
        token = QByteArray("");
    request.setRawHeader("Authorization", token);
}

void Http::applyTestTrust(QNetworkRequest &request)
{
    if (g_testCertificates.isEmpty())
        return;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(g_testCertificates);
    request.setSslConfiguration(ssl);
}

void Http::setTestTrustedCertificates(QList<QSslCertificate> certificates)
{
    g_testCertificates = std::move(certificates);
    // Connections opened under the earlier trust are not reused under the new one.
    client().clearConnectionCache();
    HttpNetworkThread::instance().clearConnectionCache();
}

QNetworkAccessManager &Http::client()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        manager->setStrictTransportSecurityEnabled(false);
    }
    return *manager;
}

QNetworkRequest Http::makeRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // The time-outs are ours, per phase; Qt's single transfer time-out stays off.
    request.setTransferTimeout(0);
    applyTestTrust(request);
    applyRequestHook(request);
    return request;
}

QString Http::reportFailure(const HttpError &error)
{
    const QString message = handlerException(error);
    qDebug().noquote() << QStringLiteral("Exception：") + error.text;
    qDebug().noquote() << QStringLiteral("handlerException：") + message;
    return message;
}

QCoro::Task<Http::Transfer> Http::send(QUrl url, HttpPostOptions options)
{
    if (url.scheme() != QLatin1String("https"))
        co_return Transfer{insecureUrl(), {}};
    if (!options.requestParams.isEmpty()) {
        QUrlQuery query(url);
        for (auto it = options.requestParams.cbegin(); it != options.requestParams.cend(); ++it)
            query.addQueryItem(it.key(), it.value());
        url.setQuery(query);
    }
    QNetworkRequest request = makeRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/json; charset=utf-8"));
    for (auto it = options.headers.cbegin(); it != options.headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    if (options.bulkBody) {
        QCoro::Task<Transfer> sending = sendBulk(std::move(request), std::move(options));
        co_return co_await std::move(sending);
    }
    QByteArray body = std::move(options.rawBody);
    if (body.isEmpty() && options.requestBody)
        body = QByteArray::fromStdString(options.requestBody->dump());

    auto exchange =
        std::make_unique<HttpExchange>(client().post(request, body), limits(options, body.size()));
    co_await waitFinished(exchange.get());
    forgetStalledConnections(exchange->error(), false);
    co_return Transfer{exchange->error(), exchange->body()};
}

QCoro::Task<Http::Transfer> Http::sendBulk(QNetworkRequest request, HttpPostOptions options)
{
    QFuture<HttpOutcome> sent = HttpNetworkThread::instance().post(
        std::move(request), std::move(options.bulkBody), limits(options, 0));
    HttpOutcome outcome = co_await sent;
    // The future's own copy goes at once: the reply's bytes are held by the outcome alone,
    // which hands them to the pool, and are never let go last by the UI thread.
    sent.takeResult();
    forgetStalledConnections(outcome.error, true);
    co_return outcome;
}

void Http::forgetStalledConnections(const std::optional<HttpError> &error, bool bulk)
{
    // A connection that never finished its handshake must not hold up the next request.
    if (!error || error->kind != HttpError::Kind::connectionTimeout)
        return;
    if (bulk)
        HttpNetworkThread::instance().clearConnectionCache();
    else
        client().clearConnectionCache();
}

QCoro::Task<Http::Transfer> Http::sendFile(QString filePath)
{
    const QUrl url(Http::url(QStringLiteral("oss/upload")));
    if (url.scheme() != QLatin1String("https"))
        co_return Transfer{insecureUrl(), {}};
    auto file = std::make_unique<QFile>(filePath);
    if (!file->open(QIODevice::ReadOnly))
        throw std::runtime_error(file->errorString().toStdString());

    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    const QString name = QFileInfo(filePath).fileName();
    QString quoted = name;
    quoted.replace(u'"', u'_');
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(quoted));
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    part.setBodyDevice(file.get());
    file.release()->setParent(form);
    form->append(part);

    QNetworkRequest request = makeRequest(url);
    QNetworkReply *reply = client().post(request, form);
    form->setParent(reply);
    const int limit = HttpTimeouts::scaled(HttpTimeouts::uploadMs);
    auto exchange = std::make_unique<HttpExchange>(
        reply, HttpExchange::Limits{HttpTimeouts::scaled(HttpTimeouts::connectMs), limit, limit,
                                    QFileInfo(filePath).size() + 1});
    co_await waitFinished(exchange.get());
    co_return Transfer{exchange->error(), exchange->body()};
}

QCoro::Task<Result<QString>> Http::download(std::function<void(qint64, qint64)> progress,
                                            QString targetPath, QString url)
{
    const auto failed = [](const QString &text) {
        return Result<QString>::failure(QStringLiteral("下载失败：") + text);
    };
    const QUrl address(url);
    if (address.scheme() != QLatin1String("https"))
        co_return failed(handlerException(insecureUrl()));
    QDir().mkpath(QFileInfo(targetPath).absolutePath());
    auto file = std::make_unique<QSaveFile>(targetPath);
    if (!file->open(QIODevice::WriteOnly))
        co_return failed(file->errorString());
    QSaveFile *out = file.get();
    QNetworkReply *reply = client().get(makeRequest(address));
    // Without a cap the reply buffers whatever arrived while the UI thread was busy, and one
    // read then copies and writes megabytes at once; a bounded buffer keeps each chunk small.
    reply->setReadBufferSize(downloadReadBufferSize);
    auto exchange = std::make_unique<HttpExchange>(
        reply,
        HttpExchange::Limits{HttpTimeouts::scaled(HttpTimeouts::connectMs),
                             HttpTimeouts::scaled(HttpTimeouts::defaultMs),
                             HttpTimeouts::scaled(HttpTimeouts::defaultMs)},
        [out](const QByteArray &chunk) { return out->write(chunk) == chunk.size(); },
        std::move(progress));
    co_await waitFinished(exchange.get());
    if (exchange->error()) {
        file->cancelWriting();
        co_return failed(reportFailure(*exchange->error()));
    }
    // The commit flushes the whole file to disk (a hundred milliseconds for a large installer):
    // off the UI thread, which does not touch the file meanwhile.
    QFuture<bool> committing = QtConcurrent::run([out] { return out->commit(); });
    if (!co_await committing)
        co_return failed(file->errorString());
    co_return Result<QString>{0, QStringLiteral("下载成功"), targetPath};
}
