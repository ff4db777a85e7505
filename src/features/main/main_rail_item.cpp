#include "features/main/main_rail_item.h"

#include "features/main/main_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>

namespace {
constexpr int kIconSize = 20;
constexpr int kIconLeft = 18;
constexpr int kLabelGap = 10;
} // namespace

MainRailItem::MainRailItem(const QString &label, const QString &icon1, const QString &icon2,
                           std::function<void()> onTap, QWidget *parent)
    : MainRailRow(std::move(onTap), parent)
    , m_label(label)
{
    MainAssets::ensureLoaded();
    setObjectName(label);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    m_icon1 = new QvSvg(icon1, this);
    m_icon2 = new QvSvg(icon2, this);
    for (QvSvg *icon : {m_icon1, m_icon2}) {
        icon->setSvgSize(kIconSize, kIconSize);
        icon->setGeometry(kIconLeft, (kHeight - kIconSize) / 2, kIconSize, kIconSize);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setSelected(false);
}

void MainRailItem::setSelected(bool selected)
{
    m_selected = selected;
    const auto role = selected ? &QvBaseTheme::theme : &QvBaseTheme::text66;
    m_icon1->setColorRole(role);
    m_icon2->setColorRole(role);
    update();
}

QFont MainRailItem::labelFont() const
{
    return labelFontOf(QvText::kDefaultFontSize, m_selected);
}

void MainRailItem::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSelection(painter, colors, m_selected, 2, labelFont());
    const int left = kIconLeft + kIconSize + kLabelGap;
    painter.drawText(QRect(left, 0, width() - left - 8, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     m_label);
}
