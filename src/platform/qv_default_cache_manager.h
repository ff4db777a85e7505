#pragma once

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <deque>
#include <memory>

class QvImageCachePending;

// The shared disk cache of network pictures. Files live in a folder of their own in the
// temporary folder, named by a digest of their address (never by the address itself). An entry
// not used for the stale period is dropped; beyond the object limit the least recently used go
// first; at most maxDownloads fetches run at a time and one address is fetched once however
// many pictures ask for it. UI thread only.
class QvDefaultCacheManager final : public QObject
{
    Q_OBJECT
public:
    struct Config
    {
        QString cacheKey = QStringLiteral("quorvel_image_cache");
        qint64 stalePeriodMs = 2'592'000'000LL; // 30 days
        int maxObjects = 200;
        int maxDownloads = 10;
    };

    // The application's cache, in <temporary folder>/quorvel_image_cache (made private to the
    // user before each write; without a usable temporary folder nothing is kept on disk).
    static QvDefaultCacheManager &instance();

    QvDefaultCacheManager(const QString &folder, Config config, QObject *parent = nullptr);
    ~QvDefaultCacheManager() override;

    // The local file of the picture at url, downloading it when it is not cached; "" when it
    // cannot be fetched. Never throws.
    QCoro::Task<QString> getFile(QUrl url);

    // The cached file of url without fetching, or "".
    QString cachedFile(const QUrl &url) const;

    int runningCount() const { return m_running; }
    int queuedCount() const { return static_cast<int>(m_queue.size()); }
    int objectCount() const { return static_cast<int>(m_index.size()); }
    QString folder() const { return m_folder; }
    const Config &config() const { return m_config; }

    // Drops entries unused for the stale period and the least recently used beyond the limit.
    void cleanup();
    void emptyCache();

Q_SIGNALS:
    void downloadStarted(const QUrl &url);
    void downloadFinished(const QUrl &url, bool ok);

private:
    void startNext();
    void finishDownload(const QString &key, class QNetworkReply *reply);
    void loadIndex();
    void saveIndex();
    // The eviction of cleanup() without writing the index, so that a caller about to write it
    // anyway writes it once; true when an entry was dropped.
    bool dropOldEntries();
    void removeEntry(const QString &key);
    QString fileNameFor(const QUrl &url) const;
    // The folder to write into, made again when missing; "" when there is none.
    QString writableFolder();

    QString m_folder;
    // The application's own cache: its folder comes from the temporary folder's checks each
    // time, since a cleaner of the system's temporary folder may remove it while we run.
    bool m_inTemporaryFolder = false;
    Config m_config;
    QNetworkAccessManager m_network;
    QJsonObject m_index; // url -> {file, touched}
    QHash<QString, std::shared_ptr<QvImageCachePending>> m_pending;
    std::deque<QString> m_queue;
    int m_running = 0;
};
