#include "features/mine/mine_page_header.h"

#include "core/user/user_utils.h"
#include "features/find/stat/stat_page.h"
#include "features/main/main_assets.h"
#include "features/mine/mine_assets.h"
#include "features/mine/mine_page_logic.h"
#include "widgets/qv_container.h"
#include "widgets/qv_image.h"
#include "widgets/qv_stack.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QRegion>
#include <QVBoxLayout>

MinePageHeader::MinePageHeader(MinePageLogic *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
{
    MineAssets::ensureLoaded();
    MainAssets::ensureLoaded();
    m_bgLower = new QvImage(QStringLiteral("assets/images/img_mine_top_bg_2.png"), this);
    m_bgUpper = new QvImage(QStringLiteral("assets/images/img_mine_top_bg_1.png"), this);
    m_bgUpper->setColorRole(&QvBaseTheme::titleBarBg);
    for (QvImage *picture : {m_bgLower, m_bgUpper}) {
        picture->setFit(QvFit::Fill);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Nothing to show while a picture is missing, rather than a grey box over the header.
        picture->setPlaceholder(new QWidget);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new QvStatusBar);
    column->addWidget(buildUserRow());
    column->addWidget(buildCounts());
    column->addSpacing(6);

    UserUtils::user().watch(this, [this] { showUser(); });
    m_logic->bookCount.watch(this, [this] { showCounts(); });
    m_logic->chapterCount.watch(this, [this] { showCounts(); });
    m_logic->wordCount.watch(this, [this] { showCounts(); });
    showUser();
    showCounts();
}

QWidget *MinePageHeader::buildUserRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 24, 16, 24);
    layout->setSpacing(14);

    m_avatar = new QvImage;
    m_avatar->setImageSize(kAvatarSize, kAvatarSize);
    m_avatar->setFit(QvFit::Cover);
    auto *placeholder = new QvImage(kDefaultAvatar);
    placeholder->setImageSize(kAvatarSize, kAvatarSize);
    m_avatar->setPlaceholder(placeholder);
    m_avatar->setFixedSize(kAvatarSize, kAvatarSize);
    m_avatar->setMask(QRegion(0, 0, kAvatarSize, kAvatarSize, QRegion::Ellipse));
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_avatar, 0, Qt::AlignVCenter);

    m_name = new QvText;
    m_name->setFontSize(19);
    m_name->setFontWeight(QFont::Bold);
    m_name->setColorRole(&QvBaseTheme::titleBarText);
    m_name->setElide(true);
    m_name->setMaxLines(1);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_name, 1, Qt::AlignVCenter);

    auto *arrow = new QvSvg(QStringLiteral("assets/icons/ic_common_arrow_right.svg"));
    arrow->setSvgSize(20, 20);
    arrow->setFixedSize(20, 20);
    arrow->setColorRole(&QvBaseTheme::titleBarText);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(arrow, 0, Qt::AlignVCenter);

    m_userRow = new QvContainer(row);
    m_userRow->setObjectName(QStringLiteral("userRow"));
    m_userRow->setOnTap([] { MinePageLogic::openUser(); });
    m_userRow->setCursor(Qt::PointingHandCursor);
    return m_userRow;
}

QWidget *MinePageHeader::buildCounts()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->setSpacing(0);
    for (const char *label : {"作品数", "章节数", "总字数"}) {
        auto *cell = new QWidget;
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(4);
        auto *number = new QvText(QStringLiteral("0"));
        number->setFontSize(20);
        number->setFontWeight(QFont::Bold);
        number->setColorRole(&QvBaseTheme::text33);
        number->setTextAlign(Qt::AlignHCenter);
        auto *name = new QvText(QString::fromUtf8(label));
        name->setFontSize(12);
        name->setColorRole(&QvBaseTheme::text99);
        name->setTextAlign(Qt::AlignHCenter);
        stack->addWidget(number, 0, Qt::AlignHCenter);
        stack->addWidget(name, 0, Qt::AlignHCenter);
        layout->addWidget(cell, 1);
        m_numbers.append(number);
        m_labels.append(name);
    }
    m_countsRow = new QvContainer(row);
    m_countsRow->setObjectName(QStringLiteral("countsRow"));
    m_countsRow->setColorRole(&QvBaseTheme::cardFF);
    m_countsRow->setRadius(10);
    m_countsRow->setMargin(QMarginsF(15, 0, 15, 0));
    m_countsRow->setOnTap([] { StatPage::start(); });
    m_countsRow->setCursor(Qt::PointingHandCursor);
    return m_countsRow;
}

void MinePageHeader::showUser()
{
    const std::optional<User> &user = UserUtils::user().get();
    const bool signedIn = user.has_value();
    m_avatar->setSource(signedIn && !user->avatar.isEmpty() ? user->avatar : kDefaultAvatar);
    m_name->setText(signedIn ? user->nickName : QStringLiteral("点击此处登录"));
}

void MinePageHeader::showCounts()
{
    const qint64 values[] = {m_logic->bookCount.get(), m_logic->chapterCount.get(),
                             m_logic->wordCount.get()};
    for (int i = 0; i < m_numbers.size(); ++i)
        m_numbers[i]->setText(QString::number(values[i]));
}

QStringList MinePageHeader::countTexts() const
{
    QStringList texts;
    for (const QvText *number : m_numbers)
        texts << number->text();
    return texts;
}

QStringList MinePageHeader::countLabels() const
{
    QStringList texts;
    for (const QvText *name : m_labels)
        texts << name->text();
    return texts;
}

void MinePageHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QvImage *picture : {m_bgLower, m_bgUpper}) {
        picture->setGeometry(rect());
        picture->setImageSize(width(), height());
        picture->lower();
    }
    m_bgLower->lower();
}
