#include "features/book/catalog/catalog_tab_bar.h"

#include "core/setting/setting_utils.h"
#include "core/utils/toast_utils.h"
#include "features/book/book_assets.h"
#include "features/book/book_tab_controller.h"
#include "features/book/catalog/catalog_logic.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QString labels[2] = {QStringLiteral("目录"), QStringLiteral("相关")};
}

CatalogTabBar::CatalogTabBar(CatalogLogic *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
{
    setFixedHeight(topGap + rowHeight);
    setCursor(Qt::PointingHandCursor);
    logic->tabIndex.watch(this, [this] { update(); });
    SettingUtils::isCatalogReverse().observable().watch(this, [this] { update(); });
}

QSize CatalogTabBar::sizeHint() const
{
    return QSize(240, topGap + rowHeight);
}

bool CatalogTabBar::hasSortButton() const
{
    return m_logic && m_logic->scene() != CatalogScene::readerPage;
}

QRect CatalogTabBar::tabRect(int index) const
{
    const int half = width() / 2;
    int left = width() / 4;
    int tabWidth = half / 2;
    // A panel narrowed by a small window would let the two labels run into each other: a tab
    // never gets narrower than its bold label, and the pair stays centred.
    QFont font;
    font.setPixelSize(14);
    font.setBold(true);
    const int least = QFontMetrics(font).horizontalAdvance(labels[0]) + 8;
    if (tabWidth < least) {
        tabWidth = least;
        left = qMax(0, (width() - 2 * least) / 2);
    }
    return QRect(left + index * tabWidth, topGap, tabWidth, rowHeight);
}

QRect CatalogTabBar::sortButtonRect() const
{
    return QRect(width() - sortButtonSize, topGap + (rowHeight - sortButtonSize) / 2,
                 sortButtonSize, sortButtonSize);
}

void CatalogTabBar::paintEvent(QPaintEvent *)
{
    if (!m_logic)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    const int selected = m_logic->tabIndex.get();
    for (int i = 0; i < 2; ++i) {
        const QRect rect = tabRect(i);
        QFont font;
        font.setPixelSize(14);
        font.setBold(i == selected);
        painter.setFont(font);
        painter.setPen(i == selected ? colours.theme : colours.text66);
        painter.drawText(rect, Qt::AlignCenter, labels[i]);
        if (i == selected) {
            const int labelWidth = QFontMetrics(font).horizontalAdvance(labels[i]);
            painter.fillRect(
                QRect(rect.center().x() - labelWidth / 2, rect.bottom() - 4, labelWidth, 2),
                colours.theme);
        }
    }
    if (hasSortButton()) {
        const bool reverse = SettingUtils::isCatalogReverse().getValue();
        const QString icon = reverse ? QStringLiteral("assets/svgs/common_sort_desc.svg")
                                     : QStringLiteral("assets/svgs/common_sort_asc.svg");
        const QRect button = sortButtonRect();
        painter.drawPixmap(button.center().x() - 7 + 1, button.center().y() - 7 + 1,
                           BookAssets::tinted(icon, 14, colours.text66, devicePixelRatioF()));
    }
}

void CatalogTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_logic || event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (hasSortButton() && sortButtonRect().contains(at)) {
        const bool reverse = !SettingUtils::isCatalogReverse().getValue();
        SettingUtils::isCatalogReverse().setValue(reverse);
        ToastUtils::show(reverse ? QStringLiteral("倒序显示") : QStringLiteral("正序显示"));
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (tabRect(i).contains(at))
            m_logic->tabController()->animateTo(i);
    }
}
