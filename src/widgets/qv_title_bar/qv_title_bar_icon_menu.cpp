#include "widgets/qv_title_bar/qv_title_bar_icon_menu.h"

#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_title_bar/qv_title_bar.h"
#include "widgets/qv_tooltip.h"

#include <QPainter>

QvTitleBarIconMenu::QvTitleBarIconMenu(const QString &tooltip, const QString &iconPath,
                                       std::function<void()> onTap, bool lightBackground,
                                       QWidget *parent)
    : QvTitleBarTapTarget(std::move(onTap), parent)
    , m_light(lightBackground)
{
    QvDialogAssets::ensureLoaded();
    const int inner = QvTitleBar::iconSize - 2 * QvTitleBar::iconPadding;
    m_icon = new QvSvg(iconPath, this);
    m_icon->setSvgSize(inner, inner);
    m_icon->setColorRole(lightBackground ? &QvBaseTheme::text00 : &QvBaseTheme::titleBarText);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    if (!tooltip.isEmpty()) {
        setToolTip(tooltip);
        new QvTooltip(this, tooltip);
    }
}

QColor QvTitleBarIconMenu::iconColor() const
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    return m_light ? colours.text00 : colours.titleBarText;
}

QSize QvTitleBarIconMenu::sizeHint() const
{
    return QSize(QvTitleBar::iconSize, QvTitleBar::iconSize);
}

void QvTitleBarIconMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The box keeps its proportions inside the slot it is given.
    const int side = qMin(width(), height());
    const qreal scale = side / qreal(QvTitleBar::iconSize);
    const int pad = qRound(QvTitleBar::iconPadding * scale);
    m_icon->setGeometry((width() - side) / 2 + pad, (height() - side) / 2 + pad, side - 2 * pad,
                        side - 2 * pad);
    m_icon->setSvgSize(side - 2 * pad, side - 2 * pad);
}

QvTitleBarTextMenu::QvTitleBarTextMenu(const QString &text, std::function<void()> onTap,
                                       bool lightBackground, QWidget *parent)
    : QvTitleBarTapTarget(std::move(onTap), parent)
    , m_text(text)
    , m_light(lightBackground)
{
    setCursor(Qt::PointingHandCursor);
}

QFont QvTitleBarTextMenu::textFont() const
{
    QFont font = this->font();
    font.setPixelSize(14);
    return font;
}

QColor QvTitleBarTextMenu::textColor() const
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    return m_light ? colours.text00 : colours.titleBarText;
}

QSize QvTitleBarTextMenu::sizeHint() const
{
    return QSize(qCeil(QFontMetricsF(textFont()).horizontalAdvance(m_text)) + 4 + 10, 46);
}

void QvTitleBarTextMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(textFont());
    painter.setPen(textColor());
    painter.drawText(rect().adjusted(4, 0, -10, 0), Qt::AlignCenter, m_text);
}
