#include "features/editor/modules/bg/editor_bg_composer.h"

#include "core/utils/image_utils.h"
#include "features/editor/modules/bg/multiply_painter.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_gaussian_blur.h"

#include <QPainter>

namespace {
// Covers of the two tinted effects: 0.6 opacity (alpha 153).
constexpr QRgb darkCover = 0x99000000;
constexpr QRgb lightCover = 0x99DBE0EA;
} // namespace

QImage EditorBgComposer::decode(const QString &path)
{
    if (path.startsWith(QLatin1String("assets/")))
        return QvAssets::load(path);
    // A picked background (cropped to the window, kept as ".jpg"): decoded under the bounds.
    return ImageUtils::readPicture(path).image;
}

QImage EditorBgComposer::compose(const QImage &picture, const QImage &overlay,
                                 EditorBgEffect effect, const QSize &size)
{
    if (size.isEmpty())
        return {};
    if (effect == EditorBgEffect::paperVein) {
        // Both pictures or nothing: a half-made paper would flash on the way.
        if (picture.isNull() || overlay.isNull())
            return {};
        return MultiplyPainter(picture, overlay).render(size);
    }
    if (picture.isNull())
        return {};
    // The stretched picture is the canvas the covers are painted on (no second full-screen copy).
    QImage out = QvGaussianBlur::stretchBlurred(picture, size, EditorBgEffects::blurSigma(effect))
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    switch (effect) {
    case EditorBgEffect::dark:
        painter.fillRect(out.rect(), QColor::fromRgba(darkCover));
        break;
    case EditorBgEffect::light:
        painter.fillRect(out.rect(), QColor::fromRgba(lightCover));
        break;
    case EditorBgEffect::glassDark:
    case EditorBgEffect::glassLight:
    case EditorBgEffect::waterDrop:
        if (!overlay.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(out.rect(), overlay);
        }
        break;
    case EditorBgEffect::original:
    case EditorBgEffect::paperVein:
        break;
    }
    painter.end();
    return out;
}

QImage EditorBgComposer::compose(const Request &request)
{
    const QString overlayPath = EditorBgEffects::overlayAsset(request.effect, request.landscape);
    const QImage overlay = overlayPath.isEmpty() ? QImage() : QvAssets::load(overlayPath);
    return compose(decode(request.path), overlay, request.effect, request.size);
}
