#include "core/http/http_network_thread.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPromise>
#include <memory>
#include <utility>

HttpNetworkThread &HttpNetworkThread::instance()
{
    static QPointer<HttpNetworkThread> running;
    if (!running) {
        running = new HttpNetworkThread;
        running->setParent(QCoreApplication::instance());
    }
    return *running;
}

HttpNetworkThread::HttpNetworkThread()
{
    m_thread.setObjectName(QStringLiteral("HttpNetworkThread"));
    m_thread.start();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            m_manager = new QNetworkAccessManager(m_context);
            m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
            m_manager->setStrictTransportSecurityEnabled(false);
        },
        Qt::BlockingQueuedConnection);
}

HttpNetworkThread::~HttpNetworkThread()
{
    // Every exchange still running is aborted with the manager, on its own thread.
    QMetaObject::invokeMethod(
        m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QFuture<HttpOutcome> HttpNetworkThread::post(QNetworkRequest request,
                                             std::function<QByteArray()> writeBody,
                                             HttpExchange::Limits limits)
{
    auto promise = std::make_shared<QPromise<HttpOutcome>>();
    promise->start();
    QFuture<HttpOutcome> future = promise->future();
    QMetaObject::invokeMethod(
        m_context, [this, promise, request, limits, writeBody = std::move(writeBody)]() mutable {
            QByteArray body = std::exchange(writeBody, {})();
            limits.bodySize = body.size();
            auto *exchange = new HttpExchange(m_manager->post(request, std::move(body)), limits);
            exchange->setParent(m_context);
            const auto finish = [promise, exchange] {
                promise->addResult(HttpOutcome{exchange->error(), exchange->body()});
                promise->finish();
                exchange->deleteLater();
            };
            // An exchange that goes unfinished (the thread stopping under a running sync) still
            // answers, as a cancel: a future without a result must never be read.
            connect(exchange, &QObject::destroyed, [promise] {
                if (promise->future().isFinished())
                    return;
                promise->addResult(HttpOutcome{
                    HttpError{HttpError::Kind::cancel, QStringLiteral("cancelled")}, QByteArray()});
                promise->finish();
            });
            if (exchange->isFinished())
                finish();
            else
                connect(exchange, &HttpExchange::finished, exchange, finish);
        });
    return future;
}

void HttpNetworkThread::clearConnectionCache()
{
    QMetaObject::invokeMethod(m_context, [this] { m_manager->clearConnectionCache(); });
}
