#include "features/editor/modules/bg/multiply_painter.h"

#include "widgets/qv_gaussian_blur.h"

#include <QPainter>

MultiplyPainter::MultiplyPainter(QImage background, QImage texture)
    : m_background(std::move(background))
    , m_texture(std::move(texture))
{}

void MultiplyPainter::paint(QPainter &canvas, const QSize &size) const
{
    const QRect target(inset, inset, size.width() - inset, size.height() - inset);
    if (!m_background.isNull() && !target.isEmpty()) {
        // Stretching first and blurring at the target size is the same as blurring what the
        // painter draws, and keeps the blur at the screen's scale.
        const QImage stretched = m_background.scaled(target.size(), Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation);
        canvas.drawImage(target.topLeft(), QvGaussianBlur::blur(stretched, blurSigma));
    }
    if (!m_texture.isNull()) {
        const QPainter::CompositionMode mode = canvas.compositionMode();
        canvas.setCompositionMode(QPainter::CompositionMode_Multiply);
        canvas.setRenderHint(QPainter::SmoothPixmapTransform);
        canvas.drawImage(QRect(QPoint(0, 0), size), m_texture);
        canvas.setCompositionMode(mode);
    }
}
