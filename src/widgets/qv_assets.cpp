#include "widgets/qv_assets.h"

#include <QFileInfo>
#include <QImageReader>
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

QImage QvAssets::load(const QString &assetPath, const QSize &size, qreal devicePixelRatio)
{
    const QString path = resolve(assetPath);
    if (path.isEmpty())
        return {};
    if (!isVector(path)) {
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
