#pragma once

#include "widgets/qv_geometry.h"

#include <QBrush>
#include <QList>
#include <QRectF>
#include <optional>

class QPainter;

namespace QvPaint {
// The corner radius drawn for rect: at most half its shorter side, so a radius larger than
// that gives a pill (round ends), never elliptic ones.
qreal clampRadius(const QRectF &rect, qreal radius);
// Shadows, then the fill (gradient over colour), then the border inside the rectangle.
void box(QPainter &painter, const QRectF &rect, const std::optional<QColor> &fill, qreal radius,
         const std::optional<QvBorder> &border = std::nullopt, const QList<QvShadow> &shadows = {},
         const std::optional<QBrush> &gradient = std::nullopt);
// A soft shadow around rect (blur approximated by rings of falling alpha).
void shadow(QPainter &painter, const QRectF &rect, qreal radius, const QvShadow &shadow);
// Sets a font's size in fractional pixels.
void setPixelSizeF(QFont &font, qreal px);
} // namespace QvPaint
