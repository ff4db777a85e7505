#include "features/user/user_page_desktop.h"

#include "core/user/user_prompts.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/time_utils.h"
#include "features/main/main_assets.h"
#include "features/user/account_widgets.h"
#include "features/user/user_avatar.h"
#include "widgets/qv_container.h"
#include "widgets/qv_image.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
void showNotice(const QString &message)
{
    if (const auto &show = UserPrompts::current().message)
        show(QStringLiteral("提示"), message, QStringLiteral("确定"), true);
}

} // namespace

UserPageDesktop::UserPageDesktop(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("用户信息"));
    MainAssets::ensureLoaded();
    UserUtils::user().watch(this, [this] { build(); });
    build();
}

void UserPageDesktop::build()
{
    if (m_content) {
        m_stack->removeWidget(m_content);
        m_content->deleteLater();
        m_content = nullptr;
        m_avatar = nullptr;
    }
    if (UserUtils::hasLogin()) {
        m_content = buildRows();
    } else {
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        layout->addWidget(AccountWidgets::signedOutText(), 0, Qt::AlignCenter);
        m_content = box;
    }
    m_stack->addWidget(m_content);
    m_stack->setCurrentWidget(m_content);
}

QWidget *UserPageDesktop::row(const QString &label) const
{
    if (!m_content)
        return nullptr;
    const QList<QWidget *> rows =
        m_content->findChildren<QWidget *>(QStringLiteral("row:") + label);
    return rows.isEmpty() ? nullptr : rows.first();
}

QWidget *UserPageDesktop::buildItem(const QString &label, const QString &value, QWidget *child)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("row:") + label);
    row->setFixedHeight(int(rowHeight));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *name = new QvText(label);
    name->setFontSize(14);
    name->setColorRole(&QvBaseTheme::text99);
    name->setMaxLines(1);
    name->setBoxWidth(labelWidth);
    layout->addWidget(name, 0, Qt::AlignVCenter);
    if (!value.isEmpty()) {
        auto *text = new QvText(value);
        text->setObjectName(QStringLiteral("value"));
        text->setFontSize(14);
        text->setFontWeight(QFont::Bold);
        text->setColorRole(&QvBaseTheme::text33);
        text->setMaxLines(1);
        // Its whole width: the row's stretch takes what is left, never the value's.
        text->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        layout->addWidget(text, 0, Qt::AlignVCenter);
        layout->addSpacing(12);
    }
    if (child)
        layout->addWidget(child, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

QWidget *UserPageDesktop::buildButton(const QString &text, std::function<void()> onTap)
{
    auto *button = new QvText(text);
    button->setFontSize(11);
    button->setColorRole(&QvBaseTheme::text99);
    button->setBoxPadding(QMarginsF(10, 3, 10, 3));
    button->setBoxRadius(100);
    const auto border = [button] {
        button->setBoxBorder(QvBorder{QvThemeUtils::getColors(button).lineE8, 0.5});
    };
    QvThemeUtils::appTheme().watch(button, border);
    border();
    button->setOnTap(std::move(onTap));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QWidget *UserPageDesktop::buildRows()
{
    const User user = *UserUtils::user().get();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(30, 20, 30, 30);
    column->setSpacing(0);

    m_avatar = UserAvatar::build(user, int(avatarSize));
    auto *avatarBox = new QvContainer(m_avatar);
    avatarBox->setBoxWidth(avatarSize);
    avatarBox->setBoxHeight(avatarSize);
    avatarBox->setRadius(avatarSize / 2);
    const auto ring = [avatarBox] {
        avatarBox->setBorder(QvBorder{QvThemeUtils::getColors(avatarBox).lineE8, 0.5});
    };
    QvThemeUtils::appTheme().watch(avatarBox, ring);
    ring();
    avatarBox->setOnTap([] { unawaited(UserUtils::modifyAvatar()); });
    avatarBox->setCursor(Qt::PointingHandCursor);

    auto *deleteHint = new QWidget;
    auto *deleteRow = new QHBoxLayout(deleteHint);
    deleteRow->setContentsMargins(0, 0, 0, 0);
    deleteRow->setSpacing(0);
    auto *grey = new QvText(QStringLiteral("注销后无法恢复，请谨慎操作"));
    grey->setFontSize(13);
    grey->setColor(QColor::fromRgba(0xFF808080));
    auto *arrow = new QvSvg(QStringLiteral("assets/icons/ic_common_arrow_right.svg"));
    arrow->setSvgSize(24, 24);
    arrow->setColor(QColor::fromRgba(0xFF808080));
    deleteRow->addWidget(grey, 0, Qt::AlignVCenter);
    deleteRow->addWidget(arrow, 0, Qt::AlignVCenter);
    auto *deleteTap = new QvContainer(deleteHint);
    deleteTap->setOnTap([] { showNotice(QStringLiteral("出于安全考虑，请在手机端注销账号。")); });
    deleteTap->setCursor(Qt::PointingHandCursor);

    auto *exit = new QvText(QStringLiteral("退出登录"));
    exit->setFontSize(14);
    exit->setFontWeight(QFont::Bold);
    exit->setColor(Qt::white);
    exit->setBoxHeight(32);
    exit->setBoxPadding(QMarginsF(18, 0, 18, 0));
    exit->setBoxRadius(4);
    exit->setBoxAlignment(Qt::AlignCenter);
    const auto danger = [exit] {
        exit->setBoxBackground(QvThemeUtils::getColors(exit).danger);
    };
    QvThemeUtils::appTheme().watch(exit, danger);
    danger();
    exit->setOnTap([] { unawaited(UserUtils::checkSyncAndExitLogin()); });
    exit->setCursor(Qt::PointingHandCursor);

    column->addWidget(buildItem(QStringLiteral("头像"), {}, avatarBox));
    column->addWidget(
        buildItem(QStringLiteral("昵称"), user.nickName,
                  buildButton(QStringLiteral("修改"), [] { UserUtils::modifyNickName(); })));
    column->addWidget(
        buildItem(QStringLiteral("用户ID"), QString::number(user.id),
                  buildButton(QStringLiteral("复制"), [] { UserUtils::copyUserId(); })));
    column->addWidget(buildItem(QStringLiteral("注册日期"),
                                TimeUtils::msToStr(user.createTime, QStringLiteral("yyyy-MM-dd")),
                                nullptr));
    column->addWidget(buildItem(
        QStringLiteral("已绑定登录方式"), UserUtils::getLoginTypeByDesktop(),
        buildButton(QStringLiteral("说明"), [] {
            showNotice(QStringLiteral("出于安全考虑，请在手机端绑定、解绑或变更登录方式。"));
        })));
    column->addWidget(buildItem(QStringLiteral("注销账号"), {}, deleteTap));
    column->addWidget(buildItem(QStringLiteral("操作"), {}, exit));
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    return scroll;
}

void UserPageDesktop::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QvThemeUtils::getColors(this).cardFF);
}
