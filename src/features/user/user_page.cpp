#include "features/user/user_page.h"

#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/time_utils.h"
#include "features/user/account_widgets.h"
#include "features/user/delete_account/delete_account_page.h"
#include "features/user/user_avatar.h"
#include "features/user/user_page_desktop.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_card.h"
#include "widgets/qv_container.h"
#include "widgets/qv_image.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
// One line at its whole width: the row's free space shrinks, never the value. A few pixels
// spare, because the line breaker can need a fraction more than the measured advance.
void keepValueWhole(QvItem *item)
{
    if (QvText *value = item->valueText()) {
        value->setMaxLines(1);
        value->setMinimumWidth(value->sizeHint().width() + 3);
        value->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    }
}

QWidget *copyButton()
{
    // Kept off the card's edge so that its outline shows whole.
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->addWidget(
        UserPageDesktop::buildButton(QStringLiteral("复制"), [] { UserUtils::copyUserId(); }));
    return box;
}
} // namespace

UserPage::UserPage(QWidget *parent)
    : QWidget(parent)
{
    auto *holder = new QWidget;
    m_stack = new QStackedLayout(holder);
    AccountWidgets::page(this, QStringLiteral("用户信息"), holder);
    UserUtils::user().watch(this, [this] { build(); });
    build();
}

void UserPage::start()
{
    unawaited(NavigatorUtils::startPage([] { return new UserPage; }));
}

void UserPage::build()
{
    if (m_content) {
        m_stack->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_avatar = nullptr;
    m_exit = nullptr;
    if (UserUtils::hasLogin()) {
        m_content = buildRows();
    } else {
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        layout->addSpacing(120);
        layout->addWidget(AccountWidgets::signedOutText(), 0, Qt::AlignHCenter);
        layout->addStretch(1);
        m_content = box;
    }
    m_stack->addWidget(m_content);
    m_stack->setCurrentWidget(m_content);
}

QvItem *UserPage::row(const QString &label) const
{
    if (!m_content)
        return nullptr;
    for (QvItem *item : m_content->findChildren<QvItem *>())
        if (item->objectName() == label)
            return item;
    return nullptr;
}

QWidget *UserPage::buildHeader()
{
    m_avatar = UserAvatar::build(*UserUtils::user().get(), avatarSize);
    auto *hint = new QvText(QStringLiteral("点击修改头像"));
    hint->setFontSize(12);
    hint->setColorRole(&QvBaseTheme::text99);
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addStretch(1);
    layout->addWidget(m_avatar, 0, Qt::AlignHCenter);
    layout->addWidget(hint, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    auto *header = new QvContainer(column);
    header->setObjectName(QStringLiteral("header"));
    header->setBoxHeight(headerHeight);
    header->setColorRole(&QvBaseTheme::cardFF);
    header->setRadius(10);
    header->setOnTap([] { unawaited(UserUtils::modifyAvatar()); });
    header->setCursor(Qt::PointingHandCursor);
    return header;
}

QvItem *UserPage::methodRow(const QString &label, LoginType type)
{
    const bool bound = UserUtils::isBound(*UserUtils::user().get(), type);
    auto *item = new QvItem({.name = label,
                             .onTap = [type] { unawaited(UserUtils::changeLoginType(type)); },
                             .value = UserUtils::getLoginType(type),
                             .emphasised = bound,
                             .arrow = true});
    item->setObjectName(label);
    keepValueWhole(item);
    return item;
}

QWidget *UserPage::buildRows()
{
    const User user = *UserUtils::user().get();
    const auto named = [](QvItem *item) {
        item->setObjectName(item->nameText() ? item->nameText()->text() : QString());
        keepValueWhole(item);
        return item;
    };
    auto *nickName = named(new QvItem({.name = QStringLiteral("昵称"),
                                       .onTap = [] { UserUtils::modifyNickName(); },
                                       .value = user.nickName,
                                       .emphasised = true,
                                       .arrow = true}));
    QList<QWidget *> methods{methodRow(QStringLiteral("手机号"), LoginType::phone),
                             methodRow(QStringLiteral("微信"), LoginType::wx),
                             methodRow(QStringLiteral("QQ"), LoginType::qq)};
    // Apple is bound only on an iPhone; the row shows only for such an account.
    if (!user.appleUid.isEmpty())
        methods << methodRow(QStringLiteral("Apple"), LoginType::apple);
    auto *id = named(new QvItem({.name = QStringLiteral("用户ID"),
                                 .trailing = copyButton(),
                                 .value = QString::number(user.id),
                                 .emphasised = true}));
    auto *created = named(
        new QvItem({.name = QStringLiteral("注册日期"),
                    .value = TimeUtils::msToStr(user.createTime, QStringLiteral("yyyy-MM-dd")),
                    .emphasised = true}));
    auto *remove = named(new QvItem({.name = QStringLiteral("注销账号"),
                                     .onTap = [] { DeleteAccountPage::start(); },
                                     .value = QStringLiteral("注销后无法恢复，请谨慎操作"),
                                     .arrow = true}));

    auto *exit = new QvText(QStringLiteral("退出登录"));
    exit->setFontSize(15);
    exit->setFontWeight(QFont::Bold);
    exit->setTextAlign(Qt::AlignCenter);
    exit->setBoxHeight(46);
    exit->setBoxRadius(10);
    exit->setBoxAlignment(Qt::AlignCenter);
    const auto paint = [exit] {
        const QvBaseTheme colors = QvThemeUtils::getColors(exit);
        exit->setColor(colors.danger);
        exit->setBoxBackground(colors.cardFF);
    };
    QvThemeUtils::appTheme().watch(exit, paint);
    paint();
    exit->setOnTap([] { unawaited(UserUtils::checkSyncAndExitLogin()); });
    exit->setCursor(Qt::PointingHandCursor);
    m_exit = exit;

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(15, 15, 15, 30);
    column->setSpacing(15);
    column->addWidget(buildHeader());
    column->addWidget(new QvCard(QString(), {nickName}));
    column->addWidget(new QvCard(QString(), methods));
    column->addWidget(new QvCard(QString(), {id, created, remove}));
    column->addWidget(exit);
    column->addStretch(1);
    return content;
}
