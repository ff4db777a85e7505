#include "features/editor/modules/theme/editor_theme.h"

#include <algorithm>
#include <cmath>

QString EditorTheme::getThumb() const
{
    if (!hasThumb)
        return background;
    QString thumb = background;
    return thumb.replace(QStringLiteral(".png"), QStringLiteral("_thumb.png"));
}

QString EditorTheme::getBackgroundLandscape() const
{
    if (!hasLandscape)
        return background;
    QString landscape = background;
    return landscape.replace(QStringLiteral(".png"), QStringLiteral("_landscape.png"));
}

QRgb colorWithOpacity(QRgb base, double opacity)
{
    const long alpha = std::clamp(std::lround(opacity * 255.0), 0L, 255L);
    return (static_cast<QRgb>(alpha) << 24) | (base & 0x00FFFFFFu);
}
