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
        // The blur at the screen's scale, as if the painter's drawing were blurred.
        canvas.drawImage(target.topLeft(),
                         QvGaussianBlur::stretchBlurred(m_background, target.size(), blurSigma));
    }
    if (!m_texture.isNull()) {
        const QPainter::CompositionMode mode = canvas.compositionMode();
        canvas.setCompositionMode(QPainter::CompositionMode_Multiply);
        // Stretched first, then multiplied untransformed: the painter's stretching multiply
        // takes a slow generic path, several times the cost of both steps apart.
        canvas.drawImage(0, 0, m_texture.scaled(size, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation));
        canvas.setCompositionMode(mode);
    }
}
