#include "features/image/share_picture_area.h"

#include "features/editor/modules/bg/editor_bg_composer.h"
#include "features/editor/modules/theme/editor_theme_utils.h"

#include <QPainter>

SharePictureArea::SharePictureArea(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SharePictureArea"));
}

void SharePictureArea::setBackground(const QString &value)
{
    if (const std::optional<QRgb> colour = EditorThemeUtils::bgColor(value)) {
        m_colour = QColor::fromRgba(*colour);
        m_picture = QPixmap();
    } else {
        m_colour = QColor();
        // A built-in paper is an asset, a picked one a file: both as the editor decodes them.
        m_picture = QPixmap::fromImage(EditorBgComposer::decode(value));
    }
    update();
}

void SharePictureArea::setTileHeight(int height)
{
    m_tileHeight = height;
    update();
}

std::pair<int, int> SharePictureArea::tiles(int height, int tileHeight)
{
    if (height <= 0 || tileHeight <= 0)
        return {0, 0};
    return {height / tileHeight, height % tileHeight};
}

void SharePictureArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_colour.isValid()) {
        painter.fillRect(rect(), m_colour);
        return;
    }
    if (m_picture.isNull())
        return;
    const auto [whole, rest] = tiles(height(), m_tileHeight);
    for (int i = 0; i < whole; ++i)
        painter.drawPixmap(QRect(0, i * m_tileHeight, width(), m_tileHeight), m_picture);
    if (rest > 0) {
        // The cut copy shows the top part of a full copy.
        const QRectF source(0, 0, m_picture.width(),
                            m_picture.height() * double(rest) / double(m_tileHeight));
        painter.drawPixmap(QRectF(0, whole * m_tileHeight, width(), rest), m_picture, source);
    }
}
