#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The application's packaged pictures. Paths are written as the screens name them
// ("assets/icons/ic_common_clear.png"); the resource holds them as vector drawings, so a
// raster name falls back to the drawing of the same name with ".svg".
namespace QvAssets {
// The resource path of an asset, or "" when the application has no such asset.
QString resolve(const QString &assetPath);
bool isVector(const QString &resolvedPath);
// Decodes an asset at size (vector drawings are rendered at size, times devicePixelRatio);
// a null image when there is no such asset or it cannot be decoded.
QImage load(const QString &assetPath, const QSize &size = {}, qreal devicePixelRatio = 1);
} // namespace QvAssets
