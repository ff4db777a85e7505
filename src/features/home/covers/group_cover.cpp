#include "features/home/covers/group_cover.h"

#include "core/extensions/num_unit_extension.h"
#include "core/setting/setting_utils.h"
#include "features/home/covers/cover_image_cache.h"
#include "features/home/covers/cover_painter.h"
#include "features/home/covers/normal_book_cover.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>

using NumUnitExtension::autoSize;

GroupCover::GroupCover(Group group, qreal scale, bool showMore, bool hoverCounts, QWidget *parent)
    : CoverBase(hoverCounts, parent)
    , m_group(std::move(group))
    , m_scale(scale)
    , m_showMore(showMore)
{
    setFixedSize(sizeHint());
    resolveCovers();
}

void GroupCover::resolveCovers()
{
    m_sources.clear();
    for (qsizetype i = 0; i < qMin<qsizetype>(4, m_group.covers.size()); ++i)
        m_sources.append(CoverSource::classify(m_group.covers.at(i)));
}

QSize GroupCover::sizeHint() const
{
    return NormalBookCover::coverSize(m_scale).toSize();
}

void GroupCover::setScale(qreal scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    setFixedSize(sizeHint());
    update();
}

void GroupCover::setGroup(const Group &group)
{
    if (group == m_group)
        return;
    const bool coversChanged = group.covers != m_group.covers;
    m_group = group;
    if (coversChanged)
        resolveCovers();
    update();
}

bool GroupCover::isOnMore(QPointF pos) const
{
    // The group's more box is 24 high whatever the scale.
    return m_showMore && CoverPainter::moreBox(QRectF(rect()), 24).contains(pos);
}

QList<QRectF> GroupCover::miniCoverRects() const
{
    // Two columns of cells at most half the tile wide, padding 6 at the sides and 13 x scale at
    // the top, gaps 3 across and 6 down; each mini cover 36 x 48 times the scale, centred.
    const qreal cellWidth = (width() - 12 - 3) / 2.0;
    const QSizeF mini(36 * m_scale, 48 * m_scale);
    QList<QRectF> rects;
    const int count = int(qMin<qsizetype>(4, m_group.covers.size()));
    for (int i = 0; i < count; ++i) {
        const int row = i / 2;
        const int column = i % 2;
        const qreal cellLeft = 6 + column * (cellWidth + 3);
        const qreal top = 13 * m_scale + row * (mini.height() + 6);
        rects.append(
            QRectF(cellLeft + (cellWidth - mini.width()) / 2, top, mini.width(), mini.height()));
    }
    return rects;
}

void GroupCover::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    const qreal dpr = devicePixelRatioF();
    const QRectF tile(rect());
    const QList<QRectF> minis = miniCoverRects();
    QList<QImage> pictures;
    bool waiting = false;
    CoverImageCache &cache = CoverImageCache::instance();
    for (int i = 0; i < minis.size() && i < m_sources.size(); ++i) {
        const QSize pixels = (minis.at(i).size() * dpr).toSize();
        pictures.append(cache.image(m_sources.at(i), pixels, this, [this] { update(); }));
        waiting = waiting || (pictures.last().isNull() && cache.isPending(m_sources.at(i), pixels));
    }
    // Composed once all its mini covers are decoded, not once per picture as each arrives:
    // until then the tile stays empty, a matter of milliseconds.
    if (waiting)
        return;
    const bool shadow = SettingUtils::isShowShadow().getValue();
    // Everything the tile, the mini covers and the shadow are drawn from.
    QString key = QString::number(shadow) + u'|' + QString::number(colours.opacity);
    for (const QImage &picture : std::as_const(pictures))
        key += u'|' + QString::number(picture.cacheKey());
    const QImage &layers = m_layers.get(key, tile.size(), dpr, [&](QPainter &compose) {
        // Each layer at the theme's opacity, as when drawn one by one onto the shelf.
        compose.setOpacity(colours.opacity);
        compose.drawImage(tile.topLeft(),
                          CoverPainter::roundedTile(tile.size(), dpr, 4, kTileColour));
        for (qsizetype i = 0; i < pictures.size(); ++i)
            CoverPainter::roundedImage(compose, minis.at(i), pictures.at(i), 3);
        if (shadow)
            CoverPainter::spineShadow(compose, tile);
    });

    QPainter painter(this);
    // Drawn unscaled at a whole pixel, so the raster engine blits it (a smooth or scaled draw
    // of a picture this tall is split across the thread pool and waits for it).
    painter.drawImage(QPoint(0, 0), layers);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(colours.opacity);
    painter.setPen(Qt::NoPen);
    if (hoverLayerShown()) {
        painter.setBrush(QColor(0, 0, 0, 153));
        painter.drawRoundedRect(tile, autoSize(6), autoSize(6));
        CoverPainter::hoverLines(
            painter, tile,
            {{QStringLiteral("作品："), m_group.bookCount, QStringLiteral("本")},
             {QStringLiteral("字数："), m_group.wordsNum, QStringLiteral("字")}});
    }
    if (m_showMore) {
        CoverPainter::moreIcon(painter, CoverPainter::moreBox(tile, 24),
                               QColor::fromRgba(CoverPainter::kMoreTint));
    }
}
