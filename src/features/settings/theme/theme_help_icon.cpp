#include "features/settings/theme/theme_help_icon.h"

#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>

namespace {
constexpr int kIconSize = 14;
// The least room between the message and the edge it is kept inside.
constexpr int kEdge = 4;
} // namespace

ThemeHelpIcon::ThemeHelpIcon(const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QvSvg(QStringLiteral("assets/icons/ic_common_helper.svg"));
    icon->setSvgSize(kIconSize, kIconSize);
    icon->setFixedSize(kIconSize, kIconSize);
    icon->setColorRole(&QvBaseTheme::text66);
    layout->addWidget(icon);
    setFixedSize(kIconSize + 8, kIconSize + 8);
}

ThemeHelpIcon::~ThemeHelpIcon()
{
    hideTip();
}

void ThemeHelpIcon::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_tip)
        return;
    QWidget *host = window();
    auto *tip = new QvText(m_message, host);
    const QvBaseTheme palette = QvThemeUtils::getColors(this);
    tip->setFontSize(12.5);
    tip->setLineHeight(1.5);
    tip->setColor(palette.textFF);
    tip->setBoxBackground(QColor(0, 0, 0, 215));
    tip->setBoxRadius(4);
    tip->setBoxPadding(QMarginsF(10, 6, 10, 6));
    tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int width = qMin(kMaxTipWidth, tip->sizeHint().width());
    const int height = tip->heightForWidth(width);
    // Kept inside the dialog the icon sits in (else the window), never over the dimmed
    // background beside it.
    QRect bounds = host->rect();
    for (QWidget *up = parentWidget(); up && up != host; up = up->parentWidget()) {
        if (qobject_cast<QvDialog *>(up)) {
            bounds = QRect(up->mapTo(host, QPoint(0, 0)), up->size());
            break;
        }
    }
    QPoint at = mapTo(host, QPoint(width / -2 + this->width() / 2, this->height() + 4));
    at.setX(qBound(bounds.left() + kEdge, at.x(),
                   qMax(bounds.left() + kEdge, bounds.right() + 1 - width - kEdge)));
    tip->setGeometry(QRect(at, QSize(width, height)));
    tip->raise();
    tip->show();
    m_tip = tip;
}

void ThemeHelpIcon::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    hideTip();
}

void ThemeHelpIcon::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    hideTip();
}

void ThemeHelpIcon::hideTip()
{
    delete m_tip.data();
}
