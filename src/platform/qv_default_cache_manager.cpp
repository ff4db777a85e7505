#include "platform/qv_default_cache_manager.h"

#include "core/http/http.h"
#include "core/utils/clock.h"
#include "core/utils/path_utils.h"

#include <QCoroSignal>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

class QvImageCachePending final : public QObject
{
    Q_OBJECT
public:
    QUrl url;
    QString path;
    bool done = false;
Q_SIGNALS:
    void finished();
};

namespace {
const QString kIndexFile = QStringLiteral("index.json");
const QString kFile = QStringLiteral("file");
const QString kTouched = QStringLiteral("touched");
} // namespace

QvDefaultCacheManager &QvDefaultCacheManager::instance()
{
    static QvDefaultCacheManager *manager = [] {
        const Config config;
        auto *made =
            new QvDefaultCacheManager(PathUtils::createTemporaryFolder(config.cacheKey), config);
        made->m_inTemporaryFolder = true;
        return made;
    }();
    return *manager;
}

QvDefaultCacheManager::QvDefaultCacheManager(const QString &folder, Config config, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_config(std::move(config))
{
    m_network.setTransferTimeout(30000);
    loadIndex();
}

QvDefaultCacheManager::~QvDefaultCacheManager() = default;

QString QvDefaultCacheManager::fileNameFor(const QUrl &url) const
{
    const QByteArray digest =
        QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex();
    QString suffix = QFileInfo(url.path()).suffix().toLower();
    static const QRegularExpression safe(QStringLiteral("^[a-z0-9]{1,5}$"));
    if (!safe.match(suffix).hasMatch())
        suffix = QStringLiteral("img");
    return QString::fromLatin1(digest) + QLatin1Char('.') + suffix;
}

QString QvDefaultCacheManager::cachedFile(const QUrl &url) const
{
    const QJsonObject entry = m_index.value(url.toString()).toObject();
    if (entry.isEmpty() || m_folder.isEmpty())
        return {};
    const QString path = m_folder + QLatin1Char('/') + entry.value(kFile).toString();
    return QFileInfo::exists(path) ? path : QString();
}

QCoro::Task<QString> QvDefaultCacheManager::getFile(QUrl url)
{
    const QString key = url.toString();
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        co_return QString();
    const QString cached = cachedFile(url);
    if (!cached.isEmpty()) {
        QJsonObject entry = m_index.value(key).toObject();
        entry.insert(kTouched, double(Clock::current().nowMs()));
        m_index.insert(key, entry);
        saveIndex();
        co_return cached;
    }
    std::shared_ptr<QvImageCachePending> pending = m_pending.value(key);
    if (!pending) {
        pending = std::make_shared<QvImageCachePending>();
        pending->url = url;
        m_pending.insert(key, pending);
        m_queue.push_back(key);
        startNext();
    }
    if (!pending->done)
        co_await qCoro(pending.get(), &QvImageCachePending::finished);
    // A copy: QCoro moves from a non-const lvalue given to co_return, and every caller waiting
    // for this address needs the path.
    const QString path = pending->path;
    co_return path;
}

void QvDefaultCacheManager::startNext()
{
    while (m_running < m_config.maxDownloads && !m_queue.empty()) {
        const QString key = m_queue.front();
        m_queue.pop_front();
        std::shared_ptr<QvImageCachePending> pending = m_pending.value(key);
        if (!pending)
            continue;
        ++m_running;
        QNetworkRequest request(pending->url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        Http::applyTestTrust(request);
        QNetworkReply *reply = m_network.get(request);
        connect(reply, &QNetworkReply::finished, this,
                [this, key, reply] { finishDownload(key, reply); });
        Q_EMIT downloadStarted(pending->url);
    }
}

void QvDefaultCacheManager::finishDownload(const QString &key, QNetworkReply *reply)
{
    reply->deleteLater();
    --m_running;
    std::shared_ptr<QvImageCachePending> pending = m_pending.take(key);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body =
        reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    QString path;
    const QString folder =
        pending && status >= 200 && status < 300 && !body.isEmpty() ? writableFolder() : QString();
    if (!folder.isEmpty()) {
        const QString name = fileNameFor(pending->url);
        QSaveFile file(folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit()) {
            path = file.fileName();
            QFile::setPermissions(path, PathUtils::privateFile);
            QJsonObject entry;
            entry.insert(kFile, name);
            entry.insert(kTouched, double(Clock::current().nowMs()));
            m_index.insert(key, entry);
            dropOldEntries();
            saveIndex();
        }
    }
    if (pending) {
        pending->path = path;
        pending->done = true;
        Q_EMIT downloadFinished(pending->url, !path.isEmpty());
        Q_EMIT pending->finished();
    }
    startNext();
}

void QvDefaultCacheManager::cleanup()
{
    if (dropOldEntries())
        saveIndex();
}

bool QvDefaultCacheManager::dropOldEntries()
{
    const qint64 now = Clock::current().nowMs();
    struct Item
    {
        QString key;
        qint64 touched;
    };
    std::vector<Item> items;
    for (auto it = m_index.begin(); it != m_index.end(); ++it)
        items.push_back({it.key(), qint64(it.value().toObject().value(kTouched).toDouble())});
    std::sort(items.begin(), items.end(),
              [](const Item &a, const Item &b) { return a.touched > b.touched; });
    int kept = 0;
    bool changed = false;
    for (const Item &item : items) {
        const bool stale = now - item.touched > m_config.stalePeriodMs;
        if (stale || kept >= m_config.maxObjects) {
            removeEntry(item.key);
            changed = true;
        } else {
            ++kept;
        }
    }
    return changed;
}

void QvDefaultCacheManager::removeEntry(const QString &key)
{
    const QString name = m_index.value(key).toObject().value(kFile).toString();
    m_index.remove(key);
    if (!name.isEmpty() && !name.contains(QLatin1Char('/')))
        QFile::remove(m_folder + QLatin1Char('/') + name);
}

void QvDefaultCacheManager::emptyCache()
{
    const QStringList keys = m_index.keys();
    for (const QString &key : keys)
        removeEntry(key);
    saveIndex();
}

QString QvDefaultCacheManager::writableFolder()
{
    if (!m_inTemporaryFolder)
        return !m_folder.isEmpty() && QDir().mkpath(m_folder) ? m_folder : QString();
    const QString folder = PathUtils::createTemporaryFolder(m_config.cacheKey);
    if (folder != m_folder) {
        // The temporary folder moved (to the fallback): the index named files of the old one.
        m_folder = folder;
        m_index = QJsonObject();
    }
    return folder;
}

void QvDefaultCacheManager::loadIndex()
{
    if (m_folder.isEmpty())
        return;
    QFile file(m_folder + QLatin1Char('/') + kIndexFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    m_index = doc.object();
    cleanup();
}

void QvDefaultCacheManager::saveIndex()
{
    const QString folder = writableFolder();
    if (folder.isEmpty())
        return;
    QSaveFile file(folder + QLatin1Char('/') + kIndexFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(m_index).toJson(QJsonDocument::Compact));
    if (file.commit())
        QFile::setPermissions(file.fileName(), PathUtils::privateFile);
}

#include "qv_default_cache_manager.moc"
