#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

// The layers the book and group covers share.
namespace CoverPainter {
inline constexpr qreal kCoverWidth = 96 * 1.2;
inline constexpr qreal kCoverHeight = 128 * 1.2;
inline constexpr QRgb kNumberColour = 0xFFFFEA00;
inline constexpr QRgb kMoreTint = 0xDDFFFFFF;

// The spine shadow: 5 wide at the left edge, left corners rounded, at opacity 0.5.
void spineShadow(QPainter &painter, const QRectF &cover);
// The hover layer's lines, each a label, a bold number in 0xFFFFEA00 and a unit, in white,
// aligned left and centred vertically.
struct CountLine
{
    QString label;
    qint64 number;
    QString unit;
};
void hoverLines(QPainter &painter, const QRectF &cover, const QList<CountLine> &lines);
// The more icon in a 24-high box at the bottom-right corner; its box, for hit tests.
QRectF moreBox(const QRectF &cover, qreal boxHeight);
void moreIcon(QPainter &painter, const QRectF &box, QColor tint);

// A picture with its corners rounded by radius, drawn into rect (logical coordinates).
void roundedImage(QPainter &painter, const QRectF &rect, const QImage &image, qreal radius);
// A rounded rectangle of size filled with colour, drawn once per size, radius, colour and
// pixel ratio and then drawn as a picture (no path to fill on every composition).
QImage roundedTile(QSizeF size, qreal devicePixelRatio, qreal radius, QRgb colour);
// Rounds the corners of what was drawn in rect: everything outside the rounded rectangle goes
// and its edge is blended, as a rounded clip of the same radius would have done.
void roundCorners(QPainter &painter, const QRectF &rect, qreal radius);

// The layers of a cover that change only with its picture, the shelf settings or the palette,
// composed once at device size: a scroll step then draws one picture per cover. The widget
// keeps one and asks it on each paint.
class ComposedCache
{
public:
    // The picture composed for key; compose paints it (logical coordinates, on transparency)
    // only when key differs from the last one or the size changed. It is called once per band
    // of rows with that band as the clip, so what it draws must stay within the clip it finds.
    const QImage &get(const QString &key, QSizeF size, qreal devicePixelRatio,
                      const std::function<void(QPainter &)> &compose);

private:
    // Device rows composed at a time: the spans of one fill stay below the engine's threshold
    // for splitting it across threads (96) even where rounded corners add a few per row.
    static constexpr int kBandRows = 24;
    QString m_key;
    QImage m_image;
};
} // namespace CoverPainter
