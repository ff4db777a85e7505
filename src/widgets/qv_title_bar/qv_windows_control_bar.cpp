#include "widgets/qv_title_bar/qv_windows_control_bar.h"

#include "platform/window_controller.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QPainter>

QvWindowButton::QvWindowButton(const QString &iconPath, qreal padding,
                               std::function<QColor()> hoverColor, const QColor &iconColor,
                               std::function<void()> onTap, QWidget *parent)
    : QvTitleBarTapTarget(std::move(onTap), parent)
    , m_hoverColor(std::move(hoverColor))
{
    QvDialogAssets::ensureLoaded();
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    m_icon = new QvSvg(iconPath, this);
    const qreal inner = 30 - 2 * padding;
    m_icon->setSvgSize(inner, inner);
    m_icon->setGeometry(QRectF(padding, padding, inner, inner).toAlignedRect());
    m_icon->setColor(iconColor);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QvWindowButton::paintEvent(QPaintEvent *)
{
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_hoverColor());
    painter.drawRoundedRect(QRectF(rect()), 1, 1);
}

void QvWindowButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void QvWindowButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

namespace {
// The controller over this bar's own window; it takes the window when it has none yet.
WindowController &controllerFor(QWidget *bar)
{
    WindowController &controller = WindowController::instance();
    if (!controller.window())
        controller.setWindow(bar->window());
    return controller;
}
} // namespace

QvWindowsControlBar::QvWindowsControlBar(const QColor &iconColor, QWidget *parent)
    : QWidget(parent)
{
    auto greyHover = [] {
        return QColor::fromRgba(kHover);
    };
    m_min = new QvWindowButton(QStringLiteral("assets/icons/ic_windows_min.svg"), 7.5, greyHover,
                               iconColor, [this] { controllerFor(this).minimize(); });
    m_max = new QvWindowButton(QStringLiteral("assets/icons/ic_windows_max.svg"), 7.5, greyHover,
                               iconColor, [this] {
                                   WindowController &controller = controllerFor(this);
                                   if (controller.isMaximized())
                                       controller.unmaximize();
                                   else
                                       controller.maximize();
                               });
    m_close = new QvWindowButton(
        QStringLiteral("assets/icons/ic_windows_close.svg"), 6.5,
        [this] { return QvThemeUtils::getColors(this).danger; }, iconColor,
        [this] { controllerFor(this).close(); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_min);
    row->addWidget(m_max);
    row->addWidget(m_close);
}

QvWindowsControlBar::QvWindowsControlBar(QColor QvBaseTheme::*iconRole, QWidget *parent)
    : QvWindowsControlBar(QColor(), parent)
{
    for (QvWindowButton *button : {m_min, m_max, m_close})
        button->icon()->setColorRole(iconRole);
}
