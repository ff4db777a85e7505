#include "features/home/covers/cover_painter.h"

#include "core/extensions/num_unit_extension.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_paint.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

using NumUnitExtension::autoSize;

namespace {
// The layers drawn alike on every cover of a size, kept once per size and pixel ratio (the
// shelf paints dozens of covers on every scroll step).
QHash<QString, QImage> &layerCache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

QString layerKey(const char *layer, QSizeF size, qreal dpr, QRgb tint = 0)
{
    return QString::fromLatin1(layer) + u'|' + QString::number(size.width()) + u'x' +
           QString::number(size.height()) + u'@' + QString::number(dpr) + u'#' +
           QString::number(tint);
}

QImage blank(QSizeF size, qreal dpr)
{
    QImage image((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}
} // namespace

void CoverPainter::spineShadow(QPainter &painter, const QRectF &cover)
{
    const QRectF strip(cover.left(), cover.top(), 5, cover.height());
    const qreal dpr = painter.device()->devicePixelRatioF();
    const QString key = layerKey("spine", strip.size(), dpr);
    auto found = layerCache().constFind(key);
    if (found == layerCache().constEnd()) {
        const QImage picture = QvAssets::load(
            QStringLiteral("assets/images/img_book_cover_shadow.png"), strip.size().toSize(), dpr);
        QImage baked = blank(strip.size(), dpr);
        {
            QPainter bake(&baked);
            bake.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            // Only the left corners are rounded: the clip is wider than the strip.
            QPainterPath clip;
            clip.addRoundedRect(QRectF(0, 0, strip.width() + 4, strip.height()), 4, 4);
            bake.setClipPath(clip);
            bake.drawImage(QRectF(QPointF(0, 0), strip.size()), picture);
        }
        found = layerCache().insert(key, baked);
    }
    painter.save();
    painter.setOpacity(painter.opacity() * 0.5);
    painter.drawImage(strip.topLeft(), *found);
    painter.restore();
}

void CoverPainter::hoverLines(QPainter &painter, const QRectF &cover, const QList<CountLine> &lines)
{
    QFont regular = painter.font();
    QvPaint::setPixelSizeF(regular, autoSize(12));
    QFont bold = regular;
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    const qreal lineHeight = metrics.height() + 2;
    qreal y = cover.center().y() - lineHeight * lines.size() / 2;
    painter.save();
    for (const CountLine &line : lines) {
        qreal x = cover.left() + 10;
        const qreal baseline = y + metrics.ascent() + 1;
        painter.setPen(Qt::white);
        painter.setFont(regular);
        painter.drawText(QPointF(x, baseline), line.label);
        x += QFontMetricsF(regular).horizontalAdvance(line.label);
        painter.setPen(QColor::fromRgba(kNumberColour));
        painter.setFont(bold);
        const QString number = QString::number(line.number);
        painter.drawText(QPointF(x, baseline), number);
        x += metrics.horizontalAdvance(number);
        painter.setPen(Qt::white);
        painter.setFont(regular);
        painter.drawText(QPointF(x, baseline), line.unit);
        y += lineHeight;
    }
    painter.restore();
}

QRectF CoverPainter::moreBox(const QRectF &cover, qreal boxHeight)
{
    const qreal width = boxHeight * 1.4;
    return {cover.right() - width, cover.bottom() - boxHeight, width, boxHeight};
}

void CoverPainter::moreIcon(QPainter &painter, const QRectF &box, QColor tint)
{
    if (tint.alpha() == 0)
        return;
    const qreal side = box.height() * 0.8;
    const QRectF icon(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    const qreal dpr = painter.device()->devicePixelRatioF();
    const QString key = layerKey("more", icon.size(), dpr, tint.rgba());
    auto found = layerCache().constFind(key);
    if (found == layerCache().constEnd()) {
        QImage image = QvAssets::load(QStringLiteral("assets/icons/ic_common_more_horizontal.png"),
                                      icon.size().toSize(), dpr);
        {
            QPainter tintPainter(&image);
            tintPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tintPainter.fillRect(image.rect(), tint);
        }
        found = layerCache().insert(key, image);
    }
    painter.drawImage(icon, *found);
}

void CoverPainter::roundedImage(QPainter &painter, const QRectF &rect, const QImage &image,
                                qreal radius)
{
    // Composed band by band: a band the picture does not reach needs no clip path.
    if (image.isNull() || (painter.hasClipping() && !painter.clipBoundingRect().intersects(rect)))
        return;
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    painter.save();
    // Within the clip already set (the band being composed).
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.drawImage(rect, image);
    painter.restore();
}

QImage CoverPainter::roundedTile(QSizeF size, qreal devicePixelRatio, qreal radius, QRgb colour)
{
    const QString key =
        layerKey("tile", size, devicePixelRatio, colour) + u'r' + QString::number(radius);
    auto found = layerCache().constFind(key);
    if (found == layerCache().constEnd()) {
        QImage tile = blank(size, devicePixelRatio);
        QPainter fill(&tile);
        fill.setRenderHint(QPainter::Antialiasing);
        fill.setPen(Qt::NoPen);
        fill.setBrush(QColor::fromRgba(colour));
        fill.drawRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
        fill.end();
        found = layerCache().insert(key, tile);
    }
    return *found;
}

void CoverPainter::roundCorners(QPainter &painter, const QRectF &rect, qreal radius)
{
    const QImage mask =
        roundedTile(rect.size(), painter.device()->devicePixelRatioF(), radius, 0xFF000000);
    painter.save();
    painter.setOpacity(1);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(rect.topLeft(), mask);
    painter.restore();
}

const QImage &CoverPainter::ComposedCache::get(const QString &key, QSizeF size,
                                               qreal devicePixelRatio,
                                               const std::function<void(QPainter &)> &compose)
{
    const QSize pixels = (size * devicePixelRatio).toSize();
    if (key == m_key && m_image.size() == pixels && m_image.devicePixelRatio() == devicePixelRatio)
        return m_image;
    m_key = key;
    m_image = blank(size, devicePixelRatio);
    QPainter painter(&m_image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Composed band by band. The raster engine hands any fill of 96 spans or more (about as
    // many rows) to Qt's global thread pool and waits for it: on the UI thread every such wait
    // is a thread wake-up, often a whole scheduler slice, and it costs more than the fill.
    // Each band stays under that, and clipping is exact per pixel, so the picture is the same.
    for (int top = 0; top < pixels.height(); top += kBandRows) {
        painter.save();
        painter.setClipRect(
            QRectF(0, top / devicePixelRatio, size.width(), kBandRows / devicePixelRatio));
        compose(painter);
        painter.restore();
    }
    return m_image;
}
