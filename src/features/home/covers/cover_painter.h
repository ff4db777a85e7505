#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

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

// A picture with its corners rounded by radius (logical pixels at the picture's own pixel
// ratio), to be drawn without a clip on every paint.
QImage rounded(const QImage &image, qreal radius, qreal devicePixelRatio);

// A cover picture rounded once per decoded image: the widget keeps one and asks it each paint.
class RoundedCache
{
public:
    // The rounded form of image, made again only when image is another decoded picture.
    const QImage &get(const QImage &image, qreal radius, qreal devicePixelRatio);

private:
    qint64 m_key = 0;
    QImage m_rounded;
};
} // namespace CoverPainter
