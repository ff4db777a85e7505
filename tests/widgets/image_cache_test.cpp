#include "platform/qv_default_cache_manager.h"
#include "support/fake_clock.h"
#include "widgets/qv_image.h"
#include "widgets_fixture.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QVariantAnimation>

namespace {

QByteArray pngBytes(QColor colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A minimal HTTP/1.1 server on 127.0.0.1: "/ok/<n>.png" answers a picture, "/missing.png" 404.
// With hold set, answers wait until release(), so a test can count open requests.
class PictureServer final : public QObject
{
public:
    PictureServer()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket] { readRequest(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        server.listen(QHostAddress::LocalHost);
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }

    void release()
    {
        hold = false;
        const auto waiting = held;
        held.clear();
        for (const auto &pair : waiting)
            if (pair.first)
                answer(pair.first, pair.second);
    }

    QTcpServer server;
    bool hold = false;
    int requests = 0;
    int maxOpen = 0;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> held;

private:
    void readRequest(QTcpSocket *socket)
    {
        QByteArray &buffer = buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray path = buffer.split(' ').value(1);
        buffer.clear();
        ++requests;
        if (hold) {
            held.append({socket, path});
            maxOpen = qMax(maxOpen, int(held.size()));
            return;
        }
        answer(socket, path);
    }

    void answer(QTcpSocket *socket, const QByteArray &path)
    {
        QByteArray body;
        QByteArray status = "200 OK";
        if (path.startsWith("/ok/"))
            body = pngBytes(Qt::red);
        else
            status = "404 Not Found";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: keep-alive\r\n\r\n" +
                      body);
    }

    QHash<QTcpSocket *, QByteArray> buffers;
};

class ImageCacheTest : public WidgetsFixture
{
protected:
    QTemporaryDir dir;
    PictureServer http;
};

} // namespace

TEST_F(ImageCacheTest, DownloadsOnceAndServesTheCachedFileAfterwards)
{
    QvDefaultCacheManager cache(dir.filePath(QStringLiteral("quorvel_image_cache")), {});
    const QUrl url(http.url(QStringLiteral("/ok/1.png")));
    // Two pictures asking at once share one download.
    auto first = cache.getFile(url);
    auto second = cache.getFile(url);
    const QString path = await(std::move(first));
    EXPECT_EQ(await(std::move(second)), path);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(cache.folder()));
    EXPECT_FALSE(QFileInfo(path).fileName().contains(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(http.requests, 1);
    EXPECT_EQ(await(cache.getFile(url)), path);
    EXPECT_EQ(http.requests, 1);

    // The index survives a new manager over the same folder.
    QvDefaultCacheManager reopened(cache.folder(), {});
    EXPECT_EQ(reopened.cachedFile(url), path);

    EXPECT_EQ(await(cache.getFile(QUrl(http.url(QStringLiteral("/missing.png"))))), QString());
    EXPECT_EQ(await(cache.getFile(QUrl(QStringLiteral("ftp://127.0.0.1/x.png")))), QString());
}

TEST_F(ImageCacheTest, AtMostTenDownloadsRunAtATime)
{
    // Two servers: the network layer allows 6 connections per host and port, so only the
    // cache's own limit can keep 16 requests to 10.
    PictureServer other;
    http.hold = true;
    other.hold = true;
    QvDefaultCacheManager cache(dir.filePath(QStringLiteral("c")), {});
    EXPECT_EQ(cache.config().maxDownloads, 10);
    std::vector<QCoro::Task<QString>> tasks;
    for (int i = 0; i < 8; ++i) {
        tasks.push_back(cache.getFile(QUrl(http.url(QStringLiteral("/ok/a%1.png").arg(i)))));
        tasks.push_back(cache.getFile(QUrl(other.url(QStringLiteral("/ok/b%1.png").arg(i)))));
    }
    EXPECT_EQ(cache.runningCount(), 10);
    EXPECT_EQ(cache.queuedCount(), 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return http.held.size() + other.held.size() == 10; }, 10000));
    TestUtils::drainEvents();
    EXPECT_EQ(http.held.size() + other.held.size(), 10);
    http.release();
    other.release();
    for (auto &task : tasks)
        EXPECT_FALSE(await(std::move(task)).isEmpty());
    EXPECT_EQ(http.requests + other.requests, 16);
    EXPECT_EQ(cache.runningCount(), 0);
}

TEST_F(ImageCacheTest, EntriesUnusedForThirtyDaysAndBeyondTheLimitAreDropped)
{
    FakeClock clock;
    QvDefaultCacheManager::Config config;
    EXPECT_EQ(config.stalePeriodMs, 30LL * 24 * 3600 * 1000);
    EXPECT_EQ(config.maxObjects, 200);
    EXPECT_EQ(config.cacheKey, QStringLiteral("quorvel_image_cache"));
    QvDefaultCacheManager cache(dir.filePath(QStringLiteral("c")), config);
    const QUrl old(http.url(QStringLiteral("/ok/old.png")));
    const QUrl used(http.url(QStringLiteral("/ok/used.png")));
    const QString oldPath = await(cache.getFile(old));
    await(cache.getFile(used));
    clock.advance(config.stalePeriodMs - 1000);
    await(cache.getFile(used)); // touched: its period starts again
    clock.advance(2000);
    cache.cleanup();
    EXPECT_EQ(cache.cachedFile(old), QString());
    EXPECT_FALSE(QFile::exists(oldPath));
    EXPECT_NE(cache.cachedFile(used), QString());

    for (int i = 0; i < 201; ++i) {
        clock.advance(1);
        await(cache.getFile(QUrl(http.url(QStringLiteral("/ok/n%1.png").arg(i)))));
    }
    EXPECT_EQ(cache.objectCount(), 200);
    // 202 entries for 200 places: the two least recently used went.
    EXPECT_EQ(cache.cachedFile(used), QString());
    EXPECT_EQ(cache.cachedFile(QUrl(http.url(QStringLiteral("/ok/n0.png")))), QString());
    EXPECT_NE(cache.cachedFile(QUrl(http.url(QStringLiteral("/ok/n1.png")))), QString());
    EXPECT_NE(cache.cachedFile(QUrl(http.url(QStringLiteral("/ok/n200.png")))), QString());
}

TEST_F(ImageCacheTest, NetworkPictureShowsWhenLoadedAndThePlaceholderOnFailure)
{
    auto *ok = new QvImage(http.url(QStringLiteral("/ok/shown.png")), home);
    EXPECT_EQ(ok->state(), QvImage::State::Loading);
    auto *bad = new QvImage(http.url(QStringLiteral("/missing.png")), home);
    QSignalSpy okSpy(ok, &QvImage::stateChanged);
    QSignalSpy badSpy(bad, &QvImage::stateChanged);
    ASSERT_TRUE(okSpy.wait(10000) || ok->state() == QvImage::State::Shown);
    EXPECT_EQ(ok->state(), QvImage::State::Shown);
    EXPECT_EQ(ok->image().pixelColor(1, 1), QColor(Qt::red));
    ASSERT_TRUE(badSpy.count() > 0 || badSpy.wait(10000));
    EXPECT_EQ(bad->state(), QvImage::State::Placeholder);
}

TEST_F(ImageCacheTest, ANetworkPictureFadesInOverTenMillisecondsAndALocalOneShowsAtOnce)
{
    auto *picture = new QvImage(http.url(QStringLiteral("/ok/fade.png")), home);
    picture->resize(40, 40);
    picture->show();
    // Read at the moment the picture arrives, before any frame of the fade.
    qreal opacityOnArrival = -1;
    int fadeMs = -1;
    QObject::connect(picture, &QvImage::stateChanged, picture, [&](QvImage::State state) {
        if (state != QvImage::State::Shown)
            return;
        opacityOnArrival = picture->opacity();
        if (auto *fade = picture->findChild<QVariantAnimation *>(QStringLiteral("fadeIn")))
            fadeMs = fade->duration();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->state() == QvImage::State::Shown; }, 10000));
    EXPECT_EQ(opacityOnArrival, 0.0);
    EXPECT_EQ(fadeMs, 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture->opacity() == 1.0; }, 3000));
    EXPECT_EQ(picture->grab().toImage().pixelColor(20, 20), QColor(Qt::red));

    QvImage local(QStringLiteral("assets/images/img_book_cover_add.png"));
    EXPECT_EQ(local.state(), QvImage::State::Shown);
    EXPECT_EQ(local.opacity(), 1.0);
}
