#include "widgets/qv_dialog/qv_elevation_shadow.h"

#include "widgets/qv_gaussian_blur.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
// The three layers of the material shadow at elevation 10: offset down, blur, spread, alpha.
struct Layer
{
    qreal dy;
    qreal blur;
    qreal spread;
    qreal alpha;
};
constexpr Layer kLayers[] = {{6, 6, -3, 0.20}, {10, 14, 1, 0.14}, {4, 18, 3, 0.12}};
constexpr qreal kMostDown = 10;
constexpr qreal kMostSpread = 3;
constexpr qreal kMostBlur = 18;

// How far in from the picture's edge the rounded corners and the offset still shape it: a
// corner's radius and spread, the blur's reach (three box passes of about sigma each, sigma
// being half the blur) and the offset down, with a pixel to spare.
int cornerExtent(qreal radius)
{
    const int reach = 3 * int(std::ceil(kMostBlur / 2)) + 3;
    return QvElevationShadow::kMargin + int(std::ceil(radius + kMostSpread + kMostDown)) + reach;
}

// The small shadow whose corners and edges every larger surface of the radius shares.
const QImage &patch(qreal radius)
{
    static QHash<qreal, QImage> patches;
    auto it = patches.find(radius);
    if (it == patches.end()) {
        const int side = QvElevationShadow::patchSurface(radius);
        // The shadow is black in every layer, so its alpha is all of it: kept as one byte a
        // pixel instead of four, and painted as the same premultiplied black.
        it = patches.insert(radius, QvElevationShadow::render(QSize(side, side), radius)
                                        .convertToFormat(QImage::Format_Alpha8));
    }
    return *it;
}
} // namespace

QvElevationShadow *QvElevationShadow::attach(QWidget *surface, qreal radius)
{
    if (!surface || !surface->parentWidget())
        return nullptr;
    return new QvElevationShadow(surface, radius);
}

QvElevationShadow::QvElevationShadow(QWidget *surface, qreal radius)
    : QWidget(surface->parentWidget())
    , m_surface(surface)
    , m_radius(radius)
{
    setObjectName(QStringLiteral("QvElevationShadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    surface->installEventFilter(this);
    connect(surface, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
    watchFading();
}

QImage QvElevationShadow::render(QSize surface, qreal radius)
{
    const QSize size = surface.grownBy(QMargins(kMargin, kMargin, kMargin, kMargin));
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (surface.isEmpty())
        return out;
    QPainter painter(&out);
    for (const Layer &layer : kLayers) {
        QImage shape(size, QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        {
            QPainter shapePainter(&shape);
            shapePainter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            const QRectF box =
                QRectF(QPointF(kMargin, kMargin + layer.dy), QSizeF(surface))
                    .adjusted(-layer.spread, -layer.spread, layer.spread, layer.spread);
            path.addRoundedRect(box, radius + layer.spread, radius + layer.spread);
            shapePainter.fillPath(path, QColor(0, 0, 0, int(layer.alpha * 255)));
        }
        painter.drawImage(0, 0, QvGaussianBlur::blur(shape, layer.blur / 2));
    }
    painter.end();
    return out;
}

int QvElevationShadow::patchSurface(qreal radius)
{
    return 2 * (cornerExtent(radius) - kMargin) + 1;
}

bool QvElevationShadow::fitsPatch(QSize surface, qreal radius)
{
    const int least = patchSurface(radius);
    return surface.width() >= least && surface.height() >= least;
}

void QvElevationShadow::paintPatched(QPainter &painter, QSize surface, qreal radius)
{
    const QImage &small = patch(radius);
    const int c = cornerExtent(radius);
    const int w = surface.width() + 2 * kMargin;
    const int h = surface.height() + 2 * kMargin;
    // Columns and rows of the picture: the corner band, the middle (one pixel of the small
    // shadow stretched), the far corner band.
    const int xs[] = {0, c, w - c};
    const int ws[] = {c, w - 2 * c, c};
    const int sxs[] = {0, c, small.width() - c};
    const int sws[] = {c, 1, c};
    const int ys[] = {0, c, h - c};
    const int hs[] = {c, h - 2 * c, c};
    const int sys[] = {0, c, small.height() - c};
    const int shs[] = {c, 1, c};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.drawImage(QRect(xs[column], ys[row], ws[column], hs[row]), small,
                              QRect(sxs[column], sys[row], sws[column], shs[row]));
        }
    }
}

void QvElevationShadow::follow()
{
    if (!m_surface)
        return;
    setGeometry(m_surface->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
    setVisible(m_surface->isVisible() || !m_surface->isHidden());
    stackUnder(m_surface);
}

void QvElevationShadow::watchFading()
{
    // The fade transition dims the surface through an opacity effect; the shadow dims with it.
    if (auto *fade = m_surface ? qobject_cast<QGraphicsOpacityEffect *>(m_surface->graphicsEffect())
                               : nullptr) {
        connect(fade, &QGraphicsOpacityEffect::opacityChanged, this, qOverload<>(&QWidget::update));
        connect(fade, &QObject::destroyed, this, qOverload<>(&QWidget::update));
    }
}

bool QvElevationShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QvElevationShadow::paintEvent(QPaintEvent *)
{
    if (!m_surface)
        return;
    QPainter painter(this);
    if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(m_surface->graphicsEffect()))
        painter.setOpacity(fade->opacity());
    const QSize surface = m_surface->size();
    if (fitsPatch(surface, m_radius)) {
        m_image = {};
        paintPatched(painter, surface, m_radius);
        return;
    }
    if (m_image.size() != surface.grownBy(QMargins(kMargin, kMargin, kMargin, kMargin)))
        m_image = render(surface, m_radius);
    painter.drawImage(0, 0, m_image);
}
