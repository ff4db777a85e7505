#pragma once

#include "core/http/http_exchange.h"

#include <QByteArray>
#include <QFuture>
#include <QNetworkRequest>
#include <QObject>
#include <QThread>
#include <functional>

class QNetworkAccessManager;

// A network manager on a thread of its own, for the posts of megabytes (the whole-library
// sync). Qt's HTTP/1 upload hands the body to its socket 16 KB at a time, each piece asked
// for from and copied on the thread that owns the manager: a 63 MB body on the UI thread's
// manager took 190–570 ms of that thread's time in some 3,900 wake-ups, and each busy moment
// of the window held the upload up. Here nothing of the transfer touches the UI thread; the
// exchange and its phase timers live on this thread. Owned by the application object, which
// stops and joins the thread when it goes.
class HttpNetworkThread final : public QObject
{
    Q_OBJECT
public:
    // Started on first use (from the UI thread).
    static HttpNetworkThread &instance();
    ~HttpNetworkThread() override;

    // Writes the body and posts the prepared request with it from this thread (limits'
    // bodySize is the body's); the future finishes there and can be awaited on any thread. The
    // body is made, sent and let go on this thread: the UI thread never holds it.
    QFuture<HttpOutcome> post(QNetworkRequest request, std::function<QByteArray()> writeBody,
                              HttpExchange::Limits limits);
    // Forgets the kept-alive connections before the next request.
    void clearConnectionCache();

private:
    HttpNetworkThread();

    QThread m_thread;
    // Lives on m_thread, as does the manager, its child.
    QObject *m_context = nullptr;
    QNetworkAccessManager *m_manager = nullptr;
};
