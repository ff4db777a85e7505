#pragma once

#include "core/database/tb_book/book.h"
#include "features/home/covers/cover_base.h"
#include "features/home/covers/cover_painter.h"
#include "features/home/covers/cover_source.h"

// A book's cover, 96 x 1.2 by 128 x 1.2 times the scale, painted in five layers: the picture,
// the tag ribbon, the spine shadow, the hover counts and the more button; the whole at the
// theme's cover opacity. Redraws when the shelf settings or the theme change.
class NormalBookCover : public CoverBase
{
    Q_OBJECT
public:
    struct Options
    {
        qreal scale = 1;
        bool showMore = false;
        bool allowShadow = false;
        bool defaultImage = true;
        bool hoverCounts = false;
        // Cropped files of the temporary image folder may be shown (the book dialog).
        bool allowCropped = false;
    };

    NormalBookCover(Book book, Options options, QWidget *parent = nullptr);

    void setBook(const Book &book);
    const Book &book() const { return m_book; }
    const Options &options() const { return m_options; }
    // Whether a press at pos (widget coordinates) is on the more button.
    bool isOnMore(QPointF pos) const override;

    static QSizeF coverSize(qreal scale);
    // The scale, at most scale, at which a cover is no wider than width: scale itself where
    // the cover fits (its size stays to the pixel), else the scale that makes it width wide.
    static qreal scaleToFit(qreal scale, int width);
    void setScale(qreal scale) override;
    QSize sizeHint() const override;

    // The tag ribbon crosses the top-left corner and reaches past the cover's left and top
    // edges; the cover widget draws the part on the cover, and whatever holds it draws the
    // rest with paintRibbonOutside (nothing while the ribbon is switched off).
    // The ribbon's bounds in the cover's coordinates.
    QRectF ribbonBounds() const;
    // The part of the ribbon outside the cover, painter in the cover's coordinates.
    void paintRibbonOutside(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor ribbonColour() const;
    QTransform ribbonTurn() const;
    QRectF ribbonBand() const;
    void paintRibbon(QPainter &painter, const QColor &colour) const;

    Book m_book;
    Options m_options;
    // Where the picture comes from, decided when the cover value changes (not on every paint:
    // deciding reads the file system).
    CoverSource m_source;
    CoverPainter::ComposedCache m_layers;
};
