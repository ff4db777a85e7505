#include "widgets/qv_assets.h"

#include <QCache>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>

// The resource lives in a static library: nothing would pull its registration in otherwise.
static void initWidgetResources()
{
    Q_INIT_RESOURCE(widgets);
    Q_INIT_RESOURCE(editor_look);
}

QString QvAssets::resolve(const QString &assetPath)
{
    static const bool registered = (initWidgetResources(), true);
    Q_UNUSED(registered)
    if (!assetPath.startsWith(QLatin1String("assets/")))
        return {};
    const QString direct = QLatin1Char(':') + QLatin1Char('/') + assetPath;
    if (QFileInfo::exists(direct))
        return direct;
    const int dot = direct.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString vector = direct.left(dot) + QLatin1String(".svg");
        if (QFileInfo::exists(vector))
            return vector;
    }
    return {};
}

bool QvAssets::isVector(const QString &resolvedPath)
{
    return resolvedPath.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

namespace {
// Painters ask for the same small pictures on every paint (a cover's spine shadow, a check
// mark): decoding or rendering them each time made scrolling a full shelf crawl. Kept by
// path, size and ratio; shared by the UI thread and the cover decoders on the worker pool.
QMutex g_cacheLock;
QCache<QString, QImage> g_cache(16 * 1024 * 1024);

QString cacheKey(const QString &assetPath, const QSize &size, qreal devicePixelRatio)
{
    return assetPath + QLatin1Char('|') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height()) + QLatin1Char('@') + QString::number(devicePixelRatio);
}

QImage decode(const QString &assetPath, const QSize &size, qreal devicePixelRatio);
} // namespace

QImage QvAssets::load(const QString &assetPath, const QSize &size, qreal devicePixelRatio)
{
    const QString key = cacheKey(assetPath, size, devicePixelRatio);
    {
        QMutexLocker locker(&g_cacheLock);
        if (const QImage *cached = g_cache.object(key))
            return *cached;
    }
    QImage image = decode(assetPath, size, devicePixelRatio);
    const qsizetype cost = qMax<qsizetype>(1, image.sizeInBytes());
    QMutexLocker locker(&g_cacheLock);
    g_cache.insert(key, new QImage(image), cost);
    return image;
}

namespace {
QImage decode(const QString &assetPath, const QSize &size, qreal devicePixelRatio)
{
    const QString path = QvAssets::resolve(assetPath);
    if (path.isEmpty())
        return {};
    if (!QvAssets::isVector(path)) {
        QImageReader reader(path);
        return reader.read();
    }
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QSize target = size.isValid() && !size.isEmpty() ? size : renderer.defaultSize();
    target = (QSizeF(target) * devicePixelRatio).toSize();
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}
} // namespace
