#include "widgets/qv_paint.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

void QvPaint::shadow(QPainter &painter, const QRectF &rect, qreal radius, const QvShadow &shadow)
{
    if (!shadow.colour.isValid() || shadow.colour.alpha() == 0)
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    const QRectF base = rect.translated(shadow.offset);
    const int rings = qMax(1, qRound(shadow.blurRadius));
    for (int i = rings; i >= 1; --i) {
        QColor colour = shadow.colour;
        // Outer rings are fainter; the sum over the rings stays near the shadow's own alpha.
        colour.setAlphaF(shadow.colour.alphaF() * (1.0f - float(i - 1) / float(rings)) *
                         (2.0f / float(rings + 1)));
        painter.setBrush(colour);
        const qreal grow = i * 0.5;
        painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow,
                                radius + grow);
    }
    painter.restore();
}

qreal QvPaint::clampRadius(const QRectF &rect, qreal radius)
{
    // A box squeezed below its margins has a negative size: its radius is then none, not a
    // bound turned upside down.
    return qBound<qreal>(0, radius, qMax<qreal>(0, qMin(rect.width(), rect.height()) / 2));
}

void QvPaint::box(QPainter &painter, const QRectF &rect, const std::optional<QColor> &fill,
                  qreal radius, const std::optional<QvBorder> &border,
                  const QList<QvShadow> &shadows, const std::optional<QBrush> &gradient)
{
    radius = clampRadius(rect, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QvShadow &one : shadows)
        QvPaint::shadow(painter, rect, radius, one);
    painter.setPen(Qt::NoPen);
    if (fill && fill->alpha() > 0) {
        painter.setBrush(*fill);
        painter.drawRoundedRect(rect, radius, radius);
    }
    if (gradient) {
        painter.setBrush(*gradient);
        painter.drawRoundedRect(rect, radius, radius);
    }
    if (border && border->width > 0 && border->colour.alpha() > 0) {
        const qreal half = border->width / 2;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(border->colour, border->width));
        const qreal r = qMax<qreal>(0, radius - half);
        painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), r, r);
    }
    painter.restore();
}

void QvPaint::setPixelSizeF(QFont &font, qreal px)
{
    // QFont takes whole pixels only; points keep the fraction. Qt turns points back into
    // pixels with the screen's logical DPI, so the same DPI is used here.
    static const qreal dpi = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->logicalDotsPerInchY() : 96.0;
    }();
    font.setPointSizeF(px * 72.0 / dpi);
}
