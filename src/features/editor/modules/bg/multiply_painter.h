#pragma once

#include <QImage>
#include <QSize>

class QPainter;

// Paints the "纸张纹理" background: the picture blurred (sigma 1.5) into the rectangle from
// (4, 4) to the area's width and height, then the paper texture multiplied over the whole area.
// Either image may be null and is then left out.
class MultiplyPainter
{
public:
    MultiplyPainter(QImage background, QImage texture);

    void paint(QPainter &canvas, const QSize &size) const;
    // What paint() leaves on a transparent canvas of that size, made in one pass over the
    // rows on the calling thread (the composer's path: a full screen in a few tens of
    // milliseconds, where the painter's stretches wait on Qt's thread pool).
    QImage render(const QSize &size) const;

    static constexpr double blurSigma = 1.5;
    static constexpr int inset = 4;

private:
    QImage m_background;
    QImage m_texture;
};
