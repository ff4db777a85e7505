// Downloading and checking a 100 MB installer: the whole path of AppUpdateUtils::download
// (streamed HTTPS GET into the private temporary folder, MD5 off the UI thread) up to the
// opener call, with the UI thread's longest pause and the growth of the resident memory.
// Baseline in the same run: a bare QNetworkAccessManager GET into a QFile and one
// QCryptographicHash pass over the file. The server is `openssl s_server -HTTP` in its own
// process, so its buffers are not counted; each benchmark starts its own and stops it.
#include "bench/bench_support.h"
#include "core/config/app_update_utils.h"
#include "core/http/http.h"
#include "core/setting/kv_store.h"
#include "core/utils/async_utils.h"
#include "core/utils/path_utils.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Records the longest gap between ticks of a 1 ms timer on the UI thread.
struct PauseMeter
{
    PauseMeter()
    {
        clock.start();
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            longestNs = std::max(longestNs, now - lastNs);
            lastNs = now;
        });
        timer.start();
    }
    QElapsedTimer clock;
    QTimer timer;
    qint64 lastNs = 0;
    qint64 longestNs = 0;
};

struct Server
{
    Server()
    {
        const qint64 size = BenchSupport::smoke() ? 1 << 20 : 100 << 20;
        // With -HTTP the server sends the file as the whole reply, so it starts with the
        // header: a known length and the connection's end after it.
        QFile file(dir.filePath(QStringLiteral("setup.deb")));
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                   QByteArray::number(size) + "\r\nConnection: close\r\n\r\n");
        QByteArray block(1 << 20, '\0');
        QCryptographicHash hash(QCryptographicHash::Md5);
        for (qint64 done = 0; done < size; done += block.size()) {
            for (qsizetype i = 0; i < block.size(); i += 4096)
                block[i] = char(done / block.size() + i);
            file.write(block);
            hash.addData(block);
        }
        file.close();
        md5 = QString::fromLatin1(hash.result().toHex());
        QProcess::execute(QStringLiteral("openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"),
                           QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                           QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"),
                           QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                           QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                           QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")),
                           QStringLiteral("-out"), dir.filePath(QStringLiteral("cert.pem"))});
        QFile pem(dir.filePath(QStringLiteral("cert.pem")));
        pem.open(QIODevice::ReadOnly);
        certificates = QSslCertificate::fromData(pem.readAll());
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
        probe.close();
        process.setWorkingDirectory(dir.path());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("openssl"),
                      {QStringLiteral("s_server"), QStringLiteral("-quiet"),
                       QStringLiteral("-HTTP"), QStringLiteral("-accept"),
                       QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-cert"),
                       QStringLiteral("cert.pem"), QStringLiteral("-key"),
                       QStringLiteral("key.pem")});
        process.waitForStarted();
        // Ready once it accepts a connection.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20'000) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(500))
                break;
            QThread::msleep(50);
        }
        Http::setTestTrustedCertificates(certificates);
    }
    ~Server()
    {
        process.kill();
        process.waitForFinished();
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/setup.deb").arg(port); }

    QTemporaryDir dir;
    QString md5;
    QList<QSslCertificate> certificates;
    quint16 port = 0;
    QProcess process;
};

// Runs the event loop until done() holds.
template <typename F> void spin(F done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void ensureStore()
{
    static const bool opened = [] {
        QCoro::waitFor(PathUtils::init());
        QCoro::waitFor(KvStore::init());
        return true;
    }();
    Q_UNUSED(opened)
}

struct Watch
{
    Watch()
        : before(residentKb())
        , peak(before)
    {
        sampler.setInterval(5);
        QObject::connect(&sampler, &QTimer::timeout,
                         [this] { peak = std::max(peak, residentKb()); });
        sampler.start();
        elapsed.start();
    }
    // The counters keep the worst iteration, not the last one.
    void finish(benchmark::State &state)
    {
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
        peak = std::max(peak, residentKb());
        const auto worst = [&state](const char *name, double value) {
            const auto it = state.counters.find(name);
            state.counters[name] =
                it == state.counters.end() ? value : std::max(double(it->second), value);
        };
        worst("longest_pause_ms", double(meter.longestNs) / 1e6);
        worst("rss_growth_mb", double(peak - before) / 1024.0);
    }
    PauseMeter meter;
    qint64 before;
    qint64 peak;
    QTimer sampler;
    QElapsedTimer elapsed;
};

void BM_AppUpdateDownloadToOpener(benchmark::State &state)
{
    ensureStore();
    // One server per benchmark, gone before the application object.
    Server s;
    for (auto _ : state) {
        bool opened = false;
        AppUpdateUtils::setOpener([&opened](const QString &) {
            opened = true;
            return true;
        });
        AppUpdateBean record;
        record.url = s.url();
        record.md5 = s.md5;
        // Each run starts without an installer from the run before, as the baseline does.
        if (!AppUpdateUtils::installerPath().isEmpty())
            QFile::remove(AppUpdateUtils::installerPath());
        Watch watch;
        unawaited(AppUpdateUtils::download(record));
        spin([&] { return opened || AppUpdateUtils::status().get() == DownloadStatus::fail; });
        watch.finish(state);
        if (!opened)
            state.SkipWithError("the download failed");
        spin([] { return AppUpdateUtils::status().get() != DownloadStatus::downloading; });
    }
    AppUpdateUtils::setOpener({});
}
BENCHMARK(BM_AppUpdateDownloadToOpener)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_BaselineBareGetAndHash(benchmark::State &state)
{
    Server s;
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QTemporaryDir out;
        QFile file(out.filePath(QStringLiteral("plain.deb")));
        file.open(QIODevice::WriteOnly);
        Watch watch;
        QNetworkRequest request{QUrl(s.url())};
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(s.certificates);
        request.setSslConfiguration(ssl);
        QNetworkReply *reply = manager.get(request);
        QObject::connect(reply, &QIODevice::readyRead, [&] { file.write(reply->readAll()); });
        spin([reply] { return reply->isFinished(); });
        file.write(reply->readAll());
        file.close();
        reply->deleteLater();
        file.open(QIODevice::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(&file);
        const bool same = QString::fromLatin1(hash.result().toHex()) == s.md5;
        watch.finish(state);
        if (!same)
            state.SkipWithError("the bare download differs");
    }
}
BENCHMARK(BM_BaselineBareGetAndHash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
