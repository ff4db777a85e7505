#include "features/home/covers/normal_book_cover.h"

#include "core/extensions/num_unit_extension.h"
#include "core/setting/setting_utils.h"
#include "features/home/covers/cover_image_cache.h"
#include "features/home/covers/cover_painter.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QPainterPath>

using NumUnitExtension::autoSize;

namespace {
constexpr QRgb kRibbonColour = 0xFFFF9204;
constexpr qreal kRibbonAngle = -0.75; // radian
} // namespace

NormalBookCover::NormalBookCover(Book book, Options options, QWidget *parent)
    : CoverBase(options.hoverCounts, parent)
    , m_book(std::move(book))
    , m_options(options)
    , m_source(CoverSource::classify(m_book.cover, m_options.allowCropped))
{
    setFixedSize(sizeHint());
}

QSizeF NormalBookCover::coverSize(qreal scale)
{
    return {CoverPainter::kCoverWidth * scale, CoverPainter::kCoverHeight * scale};
}

qreal NormalBookCover::scaleToFit(qreal scale, int width)
{
    if (coverSize(scale).toSize().width() <= width)
        return scale;
    return qMax(0, width) / CoverPainter::kCoverWidth;
}

void NormalBookCover::setScale(qreal scale)
{
    if (scale == m_options.scale)
        return;
    m_options.scale = scale;
    setFixedSize(sizeHint());
    update();
}

QSize NormalBookCover::sizeHint() const
{
    return coverSize(m_options.scale).toSize();
}

void NormalBookCover::setBook(const Book &book)
{
    if (book == m_book)
        return;
    if (book.cover != m_book.cover)
        m_source = CoverSource::classify(book.cover, m_options.allowCropped);
    m_book = book;
    update();
}

bool NormalBookCover::isOnMore(QPointF pos) const
{
    return m_options.showMore && CoverPainter::moreBox(QRectF(rect()), autoSize(24)).contains(pos);
}

QTransform NormalBookCover::ribbonTurn() const
{
    const qreal s = m_options.scale;
    // The band 80 x 16 with its left edge 18 left of the cover and its top 12 below the
    // cover's top, turned about its centre.
    QTransform turn;
    turn.translate((-18 + 40) * s, (12 + 8) * s);
    turn.rotate(qRadiansToDegrees(kRibbonAngle));
    return turn;
}

QRectF NormalBookCover::ribbonBand() const
{
    const qreal s = m_options.scale;
    return {-40 * s, -8 * s, 80 * s, 16 * s};
}

QRectF NormalBookCover::ribbonBounds() const
{
    return ribbonTurn().mapRect(ribbonBand());
}

void NormalBookCover::paintRibbonOutside(QPainter &painter) const
{
    if (!SettingUtils::isShowFlag().getValue())
        return;
    QPainterPath outside;
    outside.addRect(ribbonBounds().adjusted(-1, -1, 1, 1));
    QPainterPath cover;
    cover.addRect(QRectF(rect()));
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setClipPath(outside.subtracted(cover), Qt::IntersectClip);
    painter.setOpacity(painter.opacity() * QvThemeUtils::getColors(this).opacity);
    paintRibbon(painter, ribbonColour());
    painter.restore();
}

void NormalBookCover::paintRibbon(QPainter &painter, const QColor &colour) const
{
    const QTransform turn = ribbonTurn();
    const QRectF local = ribbonBand();
    // Composed band by band: the bands below the ribbon have nothing of it to draw.
    if (painter.hasClipping() && !painter.clipBoundingRect().intersects(turn.mapRect(local)))
        return;
    painter.save();
    painter.setTransform(turn, true);
    painter.fillRect(local, colour);
    QFont font = this->font();
    QvPaint::setPixelSizeF(font, 10.8 * m_options.scale);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(local, Qt::AlignCenter, m_book.flag);
    painter.restore();
}

QColor NormalBookCover::ribbonColour() const
{
    return SettingUtils::isFlagFollowTheme().getValue() ? QvThemeUtils::getColors(this).theme
                                                        : QColor::fromRgba(kRibbonColour);
}

void NormalBookCover::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    const qreal dpr = devicePixelRatioF();
    const QRectF cover(rect());
    QImage image;
    if (!m_book.cover.isEmpty() || m_options.defaultImage) {
        const QSize pixels = (cover.size() * dpr).toSize();
        CoverImageCache &cache = CoverImageCache::instance();
        image = cache.image(m_source, pixels, this, [this] { update(); });
        // Composed once, with its picture: until it is decoded the slot stays empty (it is
        // a matter of milliseconds, and composing twice doubles the first paint's work).
        if (image.isNull() && cache.isPending(m_source, pixels))
            return;
    }
    const bool flag = SettingUtils::isShowFlag().getValue();
    const bool shadow = SettingUtils::isShowShadow().getValue() && m_options.allowShadow;
    const QColor ribbon = ribbonColour();
    // Everything the picture, the ribbon and the shadow are drawn from.
    const QString key = QString::number(image.cacheKey()) + u'|' + QString::number(flag) +
                        QString::number(shadow) + u'|' + QString::number(ribbon.rgba()) + u'|' +
                        QString::number(colours.opacity) + u'|' + m_book.flag;
    const QImage &layers = m_layers.get(key, cover.size(), dpr, [&](QPainter &compose) {
        // Each layer at the theme's opacity, as when drawn one by one onto the shelf.
        compose.setOpacity(colours.opacity);
        // The picture and the ribbon (which stays clear of the corners' arcs), then both
        // rounded at once: the same pixels as clipping each, without a clip path per band.
        compose.drawImage(cover, image);
        if (flag) {
            compose.save();
            compose.setClipRect(cover, Qt::IntersectClip);
            paintRibbon(compose, ribbon);
            compose.restore();
        }
        CoverPainter::roundCorners(compose, cover, 4);
        if (shadow)
            CoverPainter::spineShadow(compose, cover);
    });

    QPainter painter(this);
    // Drawn unscaled at a whole pixel, so the raster engine blits it (a smooth or scaled draw
    // of a picture this tall is split across the thread pool and waits for it).
    painter.drawImage(QPoint(0, 0), layers);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(colours.opacity);
    if (hoverLayerShown()) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 153));
        painter.drawRoundedRect(cover, autoSize(4), autoSize(4));
        painter.restore();
        CoverPainter::hoverLines(
            painter, cover,
            {{QStringLiteral("分卷："), m_book.volumeCount, QStringLiteral("卷")},
             {QStringLiteral("章节："), m_book.chapterCount, QStringLiteral("章")},
             {QStringLiteral("字数："), m_book.wordsNum, QStringLiteral("字")}});
    }
    if (m_options.showMore) {
        const QColor tint = m_options.defaultImage ? QColor::fromRgba(CoverPainter::kMoreTint)
                                                   : QColor(Qt::transparent);
        CoverPainter::moreIcon(painter, CoverPainter::moreBox(cover, autoSize(24)), tint);
    }
}
