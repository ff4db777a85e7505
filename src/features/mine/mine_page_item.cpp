#include "features/mine/mine_page_item.h"

#include "features/mine/mine_assets.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>

MinePageItem::MinePageItem(const QString &word, const QString &label, std::function<void()> onTap,
                           QWidget *trailing, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    MineAssets::ensureLoaded();
    QvDialogAssets::ensureLoaded();
    setObjectName(label);
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 0, 12, 0);
    row->setSpacing(0);

    // The two pictures lie on one another: the soft accent in the theme colour under the
    // outline in the text colour, so the icon reads on the light and the dark card alike.
    auto *icon = new QWidget;
    icon->setFixedSize(kIconSize, kIconSize);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon1 = new QvSvg(iconPath(word, 1), icon);
    m_icon2 = new QvSvg(iconPath(word, 2), icon);
    m_icon1->setColorRole(&QvBaseTheme::theme);
    m_icon2->setColorRole(&QvBaseTheme::text33);
    for (QvSvg *picture : {m_icon1, m_icon2}) {
        picture->setSvgSize(kIconSize, kIconSize);
        picture->setGeometry(0, 0, kIconSize, kIconSize);
    }
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addSpacing(12);

    m_label = new QvText(label);
    m_label->setFontSize(15);
    m_label->setColorRole(&QvBaseTheme::text33);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addStretch(1);

    if (trailing) {
        m_trailing = trailing;
    } else {
        auto *arrow = new QvSvg(QStringLiteral("assets/icons/ic_common_arrow_right.svg"));
        arrow->setSvgSize(17, 17);
        arrow->setFixedSize(17, 17);
        arrow->setColorRole(&QvBaseTheme::text99);
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_trailing = arrow;
    }
    row->addWidget(m_trailing, 0, Qt::AlignVCenter);
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

QString MinePageItem::iconPath(const QString &word, int index)
{
    return QStringLiteral("assets/icons/ic_mine_item_") + word + u'_' + QString::number(index) +
           QStringLiteral(".png");
}

QString MinePageItem::label() const
{
    return m_label->text();
}

void MinePageItem::mousePressEvent(QMouseEvent *event)
{
    if (!m_onTap || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    m_pressed = true;
}

void MinePageItem::mouseReleaseEvent(QMouseEvent *event)
{
    const bool pressed = std::exchange(m_pressed, false);
    if (pressed && m_onTap && rect().contains(event->position().toPoint())) {
        event->accept();
        const auto onTap = m_onTap;
        onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
