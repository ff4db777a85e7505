#include "features/search/search_book_cover.h"

#include "features/home/covers/cover_image_cache.h"

#include <QPainter>
#include <QPainterPath>

SearchBookCover::SearchBookCover(const QString &cover, QWidget *parent)
    : QWidget(parent)
    // Decided once, without reading the disk: the decode checks the file, as on the shelf.
    , m_source(CoverSource::classify(cover))
{
    setFixedSize(kWidth, kHeight);
}

void SearchBookCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    const QImage image = CoverImageCache::instance().image(
        m_source, (box.size() * devicePixelRatioF()).toSize(), this, [this] { update(); });
    if (image.isNull())
        return;
    QPainterPath rounded;
    rounded.addRoundedRect(box, 3, 3);
    painter.setClipPath(rounded);
    painter.drawImage(box, image);
}
