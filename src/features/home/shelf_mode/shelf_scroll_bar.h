#pragma once

#include <QScrollBar>

// The shelf's vertical scroll bar: a slim handle in the palette's border grey on a clear
// groove, where the style's slider is. Painted with whole-pixel opaque fills only: the style's
// gradients and outlines, as tall as the shelf, go through the raster engine's threaded fills,
// and every wheel step waited for the thread pool to pick them up.
class ShelfScrollBar final : public QScrollBar
{
    Q_OBJECT
public:
    explicit ShelfScrollBar(QWidget *parent = nullptr);

    // Where the handle is drawn (inside the style's slider, which keeps the hit tests).
    QRect handleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
