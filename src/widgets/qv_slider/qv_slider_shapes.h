#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

// The thumb of every slider: a disc of radius 4.5 with a ring 2 wide.
struct QvSliderThumbShape
{
    qreal radius = 4.5;
    QColor discColor;
    QColor ringColor;

    QSizeF preferredSize() const { return QSizeF(2 * radius, 2 * radius); }
    void paint(QPainter &painter, const QPointF &center) const;
};

// The track: the part left of the thumb centre in the active colour with its left corners
// rounded, the rest in the inactive colour with its right corners rounded; both exactly the track
// height. Nothing is drawn for a track height that is not positive.
struct QvRoundedRectSliderTrackShape
{
    // The track rectangle inside bounds: full width less the larger of the thumb's and the
    // overlay's half widths on each side, vertically centred, trackHeight high.
    static QRectF preferredRect(const QRectF &bounds, qreal trackHeight, qreal thumbWidth,
                                qreal overlayWidth = 0);
    void paint(QPainter &painter, const QRectF &track, qreal thumbX, const QColor &active,
               const QColor &inactive, bool rightToLeft = false) const;
};

// The track with tick lines: divisions + 1 vertical lines from the left to the right end of the
// track, reaching half the track height plus the tick extent above and below its centre line.
struct QvTickSliderTrackShape : QvRoundedRectSliderTrackShape
{
    int divisions = 8;
    QColor tickColor;
    qreal tickExtent = 3;

    void paintTicks(QPainter &painter, const QRectF &track) const;
};
