#include "features/home/shelf_mode/shelf_scroll_bar.h"

#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace {
constexpr int kHandleWidth = 6;
constexpr int kHandleInset = 2;
} // namespace

ShelfScrollBar::ShelfScrollBar(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setAttribute(Qt::WA_Hover);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, [this] { update(); });
}

QRect ShelfScrollBar::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect slider =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (slider.isEmpty() || maximum() <= minimum())
        return {};
    const int width = qMin(kHandleWidth, slider.width());
    return {slider.right() + 1 - kHandleInset - width, slider.top(), width, slider.height()};
}

void ShelfScrollBar::paintEvent(QPaintEvent *)
{
    const QRect handle = handleRect();
    if (handle.isEmpty())
        return;
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    const bool active = isSliderDown() || underMouse();
    QColor colour = colours.isDark ? colours.lineE8 : colours.borderCC;
    if (active)
        colour = colours.grey80;
    QPainter(this).fillRect(handle, colour);
}
