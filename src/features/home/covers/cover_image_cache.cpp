#include "features/home/covers/cover_image_cache.h"

#include "core/database/tb_book/book_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/image_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "platform/qv_default_cache_manager.h"
#include "widgets/qv_assets.h"

#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>

namespace {
// Decodes straight to the drawn size (stretched to fill, as the covers draw).
QImage decodeFile(const QString &path, QSize size)
{
    const QImage image = ImageUtils::readPicture(path, size).image;
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Never Qt's global pool: the raster engine splits large fills across it and waits for them,
// so a queue of decodes there would stall every paint of the UI thread behind it.
QThreadPool *workers()
{
    if (QThreadPool *pool = WorkerMangerUtils::pool())
        return pool;
    static QThreadPool *own = new QThreadPool;
    return own;
}
} // namespace

CoverImageCache &CoverImageCache::instance()
{
    static auto *cache = [] {
        // The folders the decodes check files against are found here, on the UI thread, and
        // only read by the workers.
        (void)BookHelper::coverDir();
        (void)CoverSource::croppedImageDir();
        return new CoverImageCache;
    }();
    return *cache;
}

QString CoverImageCache::keyOf(const CoverSource &source, QSize size)
{
    // An unchecked file may pass only as a cropped one: that answer belongs in the key.
    const QLatin1Char check(source.unchecked ? (source.allowCropped ? 'c' : 'u') : '-');
    return QString::number(int(source.kind)) + check + QString::number(size.width()) +
           QLatin1Char('x') + QString::number(size.height()) + QLatin1Char('|') + source.value;
}

void CoverImageCache::clear()
{
    m_images.clear();
}

QImage CoverImageCache::image(const CoverSource &source, QSize pixelSize, const QObject *context,
                              std::function<void()> onReady)
{
    if (pixelSize.isEmpty())
        return {};
    const QString key = keyOf(source, pixelSize);
    if (const QImage *found = m_images.object(key))
        return *found;
    if (source.kind == CoverSource::Kind::Default || source.kind == CoverSource::Kind::Asset) {
        // Packaged drawings are small vector pictures: rendered here, once per size.
        const QString asset = source.kind == CoverSource::Kind::Asset
                                  ? source.value
                                  : QString::fromLatin1(CoverSource::defaultCover);
        QImage drawn = QvAssets::load(asset, pixelSize);
        auto *stored = new QImage(drawn);
        m_images.insert(key, stored, int(qMax<qsizetype>(1, drawn.sizeInBytes())));
        return drawn;
    }
    auto &waiters = m_pending[key];
    waiters.append({context, std::move(onReady)});
    if (waiters.size() > 1)
        return {};
    ++m_decodes;
    unawaitedCall([this, source, pixelSize, key]() -> QCoro::Task<> {
        QString path = source.value;
        if (source.kind == CoverSource::Kind::Remote)
            path = co_await QvDefaultCacheManager::instance().getFile(QUrl(source.value));
        QImage decoded;
        if (!path.isEmpty()) {
            auto checkThenDecode = [](const CoverSource &file, const QString &local, QSize size) {
                if (!file.unchecked)
                    return decodeFile(local, size);
                // The checked file may lie elsewhere than the value says (a moved library).
                const CoverSource checked = file.checked();
                return decodeFile(
                    checked.kind == CoverSource::Kind::File ? checked.value : QString(), size);
            };
            decoded =
                co_await QtConcurrent::run(workers(), checkThenDecode, source, path, pixelSize);
        }
        if (decoded.isNull())
            decoded = QvAssets::load(QString::fromLatin1(CoverSource::defaultCover), pixelSize);
        finish(key, decoded);
    });
    return {};
}

void CoverImageCache::finish(const QString &key, QImage image)
{
    m_images.insert(key, new QImage(image), int(qMax<qsizetype>(1, image.sizeInBytes())));
    const QList<Waiter> waiters = m_pending.take(key);
    for (const Waiter &waiter : waiters) {
        if (waiter.context && waiter.onReady)
            waiter.onReady();
    }
}
