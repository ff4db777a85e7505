#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The catalog's own pictures (folder, file, sort order).
namespace BookAssets {
void ensureLoaded();
// The drawing at size logical pixels, tinted with colour, cached per path, size and colour.
QPixmap tinted(const QString &assetPath, int size, const QColor &colour, qreal dpr);
} // namespace BookAssets
