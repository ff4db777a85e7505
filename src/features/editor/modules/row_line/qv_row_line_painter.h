#pragma once

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

// Ruled lines under the chapter body: one line per text line, at the body's line pitch.
class QvRowLinePainter
{
public:
    QvRowLinePainter(qreal strokeWidth, QColor color, bool dashed, qreal opacity, bool centred);

    // The line pitch in whole pixels and the first line's offset for a body of font size
    // fontSize and line spacing rowSpacing (the settings' values, before the size factor).
    static qreal pitch(qreal fontSize, qint64 rowSpacing);
    static qreal offset(qreal fontSize, qint64 rowSpacing, bool centred);
    // The heights of the lines inside [top, bottom] of a surface whose first text line starts
    // at originY: originY + offset + k x pitch for k = 1, 2, ...
    static QList<qreal> lineHeights(qreal originY, qreal top, qreal bottom, qreal pitch,
                                    qreal offset);

    // Paints the lines of the exposed rectangle of a surface width wide whose first text line
    // starts at originY.
    void paint(QPainter &painter, qreal width, qreal originY, const QRectF &exposed, qreal fontSize,
               qint64 rowSpacing) const;

    qreal strokeWidth() const { return m_strokeWidth; }
    QColor paintColor() const;
    static constexpr qreal sideInset = 16;

private:
    qreal m_strokeWidth;
    QColor m_color;
    bool m_dashed;
    qreal m_opacity;
    bool m_centred;
};
