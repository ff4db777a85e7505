#pragma once

#include <QRectF>
#include <QSizeF>

// How a picture fills its box.
enum class QvFit { Fill, Contain, Cover, FitWidth, FitHeight, None, ScaleDown };

namespace QvPictureFit {
// The rectangle the picture of size source is drawn into inside box, centred.
QRectF place(QvFit fit, const QSizeF &source, const QRectF &box);
} // namespace QvPictureFit
