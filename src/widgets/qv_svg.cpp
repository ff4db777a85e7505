#include "widgets/qv_svg.h"

#include "widgets/qv_assets.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QSvgRenderer>

QvSvg::QvSvg(const QString &assetPath, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAssetPath(assetPath);
}

void QvSvg::setAssetPath(const QString &assetPath)
{
    m_path = assetPath;
    delete m_renderer;
    m_renderer = nullptr;
    const QString resolved = QvAssets::resolve(assetPath);
    if (!resolved.isEmpty() && QvAssets::isVector(resolved)) {
        m_renderer = new QSvgRenderer(resolved, this);
        if (!m_renderer->isValid()) {
            delete m_renderer;
            m_renderer = nullptr;
        }
    }
    update();
}

bool QvSvg::isValidAsset() const
{
    return m_renderer != nullptr;
}

void QvSvg::setColor(const std::optional<QColor> &colour)
{
    m_colour = colour;
    update();
}

void QvSvg::setColorRole(QColor QvBaseTheme::*role)
{
    m_role = role;
    update();
}

void QvSvg::setSvgSize(qreal width, qreal height)
{
    m_width = width;
    m_height = height;
    updateGeometry();
    update();
}

void QvSvg::setFit(QvFit fit)
{
    m_fit = fit;
    update();
}

QSize QvSvg::sizeHint() const
{
    return QSizeF(m_width, m_height).toSize();
}

void QvSvg::paintEvent(QPaintEvent *)
{
    if (!m_renderer)
        return;
    const QRectF box(QPointF(0, 0), QSizeF(width(), height()));
    const QRectF target = QvPictureFit::place(m_fit, m_renderer->defaultSize(), box);
    const qreal dpr = devicePixelRatioF();
    QImage layer((box.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(box);
        m_renderer->render(&p, target);
        const std::optional<QColor> tint =
            m_role ? std::optional<QColor>(QvThemeUtils::getColors(this).*m_role) : m_colour;
        if (tint) {
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(box, *tint);
        }
    }
    QPainter(this).drawImage(QPointF(0, 0), layer);
}
