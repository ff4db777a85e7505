#include "widgets/qv_dialog/qv_elevation_shadow.h"

#include "widgets/qv_gaussian_blur.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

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
    const QSize surface = m_surface->size();
    if (m_image.size() != surface.grownBy(QMargins(kMargin, kMargin, kMargin, kMargin)))
        m_image = render(surface, m_radius);
    QPainter painter(this);
    if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(m_surface->graphicsEffect()))
        painter.setOpacity(fade->opacity());
    painter.drawImage(0, 0, m_image);
}
