#include "features/editor/modules/theme/editor_theme_swatch.h"

#include "features/editor/modules/theme/editor_theme_utils.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

EditorThemeSwatch::EditorThemeSwatch(EditorTheme theme, Style style, int rowHeight, QWidget *parent)
    : QWidget(parent)
    , m_theme(std::move(theme))
    , m_style(style)
    , m_rowHeight(rowHeight)
{
    if (!EditorThemeUtils::bgColor(m_theme.getThumb()))
        m_thumb = QvAssets::load(m_theme.getThumb());
    setFixedHeight(rowHeight);
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_theme.name);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, [this] { update(); });
}

QSize EditorThemeSwatch::sizeHint() const
{
    return QSize(m_rowHeight, m_rowHeight);
}

void EditorThemeSwatch::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(colors.opacity);
    const bool phone = m_style == Style::phone;
    const qreal nameHeight = phone ? 0 : 16;
    const qreal ovalHeight = height() - nameHeight - 6;
    const qreal ovalWidth = qMin(width() - 4.0, ovalHeight * (phone ? 1.5 : 1.25));
    const QRectF oval((width() - ovalWidth) / 2, 3, ovalWidth, ovalHeight);
    QPainterPath path;
    path.addEllipse(oval);
    if (const std::optional<QRgb> colour = EditorThemeUtils::bgColor(m_theme.getThumb())) {
        p.fillPath(path, QColor::fromRgba(*colour));
    } else if (!m_thumb.isNull()) {
        p.save();
        p.setClipPath(path);
        p.drawImage(oval, m_thumb);
        p.restore();
    }
    p.setPen(QPen(m_pressed ? colors.theme : colors.borderE0, m_pressed ? 1.5 : 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);

    QFont font = this->font();
    QvPaint::setPixelSizeF(font, phone ? 12 : 11);
    p.setFont(font);
    if (phone) {
        p.setPen(QColor::fromRgba(m_theme.fontColor));
        p.drawText(oval, Qt::AlignCenter, m_theme.name);
    } else {
        p.setPen(colors.text66);
        const QRectF nameRect(0, oval.bottom() + 2, width(), nameHeight);
        p.drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop,
                   QFontMetricsF(font).elidedText(m_theme.name, Qt::ElideRight, width()));
    }
}

void EditorThemeSwatch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    update();
}

void EditorThemeSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    if (tapped)
        EditorThemeUtils::setTheme(m_theme);
}
