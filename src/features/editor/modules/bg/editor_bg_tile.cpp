#include "features/editor/modules/bg/editor_bg_tile.h"

#include "widgets/qv_assets.h"
#include "widgets/qv_image.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

EditorBgTile::EditorBgTile(const QString &picture, const QString &caption,
                           std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_path(picture)
    , m_caption(caption)
    , m_image(QvAssets::load(picture).scaled(
          tileSize * 2, tileSize * 2, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation))
    , m_onTap(std::move(onTap))
{
    setFixedSize(tileSize + 4, tileSize + 4 + (caption.isEmpty() ? 0 : 20));
    setCursor(Qt::PointingHandCursor);
}

void EditorBgTile::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void EditorBgTile::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(2, 2, tileSize, tileSize);
    QPainterPath clip;
    clip.addRoundedRect(box, 6, 6);
    if (m_image.isNull()) {
        p.fillPath(clip, QvImage::placeholderColor(colors.isDark));
    } else {
        p.save();
        p.setClipPath(clip);
        const QSizeF src = m_image.size();
        const QRectF source((src.width() - qMin(src.width(), src.height())) / 2,
                            (src.height() - qMin(src.width(), src.height())) / 2,
                            qMin(src.width(), src.height()), qMin(src.width(), src.height()));
        p.drawImage(box, m_image, source);
        p.restore();
    }
    if (m_selected) {
        p.setPen(QPen(QColor::fromRgba(selectedBorder), 2));
        p.drawRoundedRect(box.adjusted(-1, -1, 1, 1), 7, 7);
    }
    if (!m_caption.isEmpty()) {
        QFont font = this->font();
        QvPaint::setPixelSizeF(font, 12);
        p.setFont(font);
        p.setPen(colors.text33);
        p.drawText(QRectF(0, box.bottom() + 2, width(), 18), Qt::AlignCenter, m_caption);
    }
}

void EditorBgTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onTap)
        m_onTap();
}
