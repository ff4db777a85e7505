#include "features/book/book_assets.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

static void initBookResources()
{
    Q_INIT_RESOURCE(book_assets);
}

void BookAssets::ensureLoaded()
{
    static const bool loaded = (initBookResources(), true);
    Q_UNUSED(loaded)
}

QPixmap BookAssets::tinted(const QString &assetPath, int size, const QColor &colour, qreal dpr)
{
    ensureLoaded();
    static QHash<QString, QPixmap> cache;
    const QString key = assetPath + QLatin1Char('|') + QString::number(size) + QLatin1Char('|') +
                        QString::number(colour.rgba()) + QLatin1Char('|') + QString::number(dpr);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        QSvgRenderer renderer(QStringLiteral(":/") + assetPath);
        renderer.render(&painter);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), colour);
    }
    pixmap.setDevicePixelRatio(dpr);
    cache.insert(key, pixmap);
    return pixmap;
}
