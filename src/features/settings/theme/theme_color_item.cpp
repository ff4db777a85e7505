#include "features/settings/theme/theme_color_item.h"

#include "core/setting/settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>

namespace {
constexpr qreal kNameSize = 11.5;
constexpr int kGap = 5;

QFont nameFont()
{
    QFont font;
    font.setPixelSize(qMax(1, qRound(kNameSize * 0.95 * Settings::textScaler().getScale())));
    return font;
}
} // namespace

ThemeColorItem::ThemeColorItem(const QvBaseTheme &palette, std::function<void()> onTap,
                               QWidget *parent)
    : QvTitleBarTapTarget(std::move(onTap), parent)
    , m_name(palette.name)
    , m_swatch(palette.titleBarBg)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Settings::textScaler().observable().watch(this, [this] { updateGeometry(); });
}

QSize ThemeColorItem::sizeHint() const
{
    return QSize(60, kSwatchHeight + kGap + QFontMetrics(nameFont()).height() + 2);
}

void ThemeColorItem::paintEvent(QPaintEvent *)
{
    const QvBaseTheme palette = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF swatch(0.5, 0.5, width() - 1, kSwatchHeight - 1);
    painter.setPen(QPen(palette.borderE0, 1));
    painter.setBrush(m_swatch);
    painter.drawRoundedRect(swatch, 6, 6);
    painter.setFont(nameFont());
    painter.setPen(palette.text66);
    const QRect text(0, kSwatchHeight + kGap, width(), height() - kSwatchHeight - kGap);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                     painter.fontMetrics().elidedText(m_name, Qt::ElideRight, width()));
}
