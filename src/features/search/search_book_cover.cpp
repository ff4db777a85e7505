#include "features/search/search_book_cover.h"

#include "features/home/covers/cover_image_cache.h"

#include <QPainter>
#include <QPainterPath>

SearchBookCover::SearchBookCover(const QString &cover, QWidget *parent)
    : QWidget(parent)
    , m_cover(cover)
{
    setFixedSize(kWidth, kHeight);
}

void SearchBookCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    const QImage image = CoverImageCache::instance().image(
        CoverSource::resolve(m_cover), (box.size() * devicePixelRatioF()).toSize(), this,
        [this] { update(); });
    if (image.isNull())
        return;
    QPainterPath rounded;
    rounded.addRoundedRect(box, 3, 3);
    painter.setClipPath(rounded);
    painter.drawImage(box, image);
}
