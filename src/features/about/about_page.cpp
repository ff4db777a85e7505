#include "features/about/about_page.h"

#include "core/config/urls.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/app_info.h"
#include "core/utils/async_utils.h"
#include "core/utils/clipboard_utils.h"
#include "core/utils/open_utils.h"
#include "core/utils/toast_utils.h"
#include "features/lock/lock_assets.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_card.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_image.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"
#include "widgets/qv_title_bar/qv_title_bar.h"
#include "widgets/scroll_utils.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kLogoSize = 72;

QvPageOptions aboutPageOptions()
{
    QvTitleBarOptions bar;
    bar.title = QStringLiteral("关于我们");
    bar.showBack = true;
    QvPageOptions options;
    options.topBar = new QvTitleBar(bar);
    return options;
}

// An address shown as the value is highlighted; a plain note is not.
QvItem *linkRow(const QString &name, std::function<void()> onTap, const QString &value = {},
                bool highlighted = true)
{
    return new QvItem({.name = name,
                       .largeName = true,
                       .onTap = std::move(onTap),
                       .value = value,
                       .highlighted = highlighted && !value.isEmpty(),
                       .arrow = true});
}

QvItem *webRow(const QString &name, QString (*address)())
{
    return linkRow(name, [address] { OpenUtils::openBrowser(address()); });
}

// Copies text and says what was copied and what to do with it.
void copyWithNotice(const QString &text, const QString &title, const QString &message)
{
    ClipboardUtils::copy(text);
    auto *dialog = new QvMessageDialog(title, message, QStringLiteral("我知道了"));
    unawaited(dialog->show());
}

QvText *centredText(const QString &text, qreal size)
{
    auto *label = new QvText(text);
    label->setFontSize(size);
    label->setColorRole(&QvBaseTheme::text99);
    label->setTextAlign(Qt::AlignHCenter);
    return label;
}
} // namespace

AboutPage::AboutPage(QWidget *parent)
    : QvPage(new QWidget, aboutPageOptions(), parent)
{
    setObjectName(QStringLiteral("AboutPage"));
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildColumn());
}

void AboutPage::start()
{
    unawaited(NavigatorUtils::startPage([] { return new AboutPage; }));
}

QWidget *AboutPage::buildColumn()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(15, 0, 15, 24);
    column->setSpacing(15);
    column->addWidget(buildHead());

    const QString site = Urls::webSite();
    m_cards << new QvCard(
        QString(),
        {linkRow(QStringLiteral("检查更新"), [] { OpenUtils::openStoreQuorvel(); }),
         webRow(QStringLiteral("版本说明"), &Urls::versionInfo),
         linkRow(
             QStringLiteral("墨屿官网"), [] { OpenUtils::openBrowser(Urls::webSite()); }, site)});
    m_cards << new QvCard(
        QStringLiteral("联系我们"),
        {linkRow(
             QStringLiteral("微信公众号"),
             [] {
                 copyWithNotice(SettingUtils::officialAccountName().getValue(),
                                QStringLiteral("公众号已复制"),
                                QStringLiteral("打开微信搜索关注后，可以给客服留言反馈与咨询。"));
             },
             QStringLiteral("支持反馈与咨询"), false),
         linkRow(
             QStringLiteral("电子邮箱"),
             [] {
                 copyWithNotice(SettingUtils::supportEmail().getValue(),
                                QStringLiteral("邮箱地址已复制"),
                                QStringLiteral("请使用您自己的邮箱发送邮件联系我们。"));
             },
             SettingUtils::supportEmail().getValue())});
    m_cards << new QvCard(QStringLiteral("政策与协议"),
                          {webRow(QStringLiteral("隐私政策"), &Urls::privacyPolicy),
                           webRow(QStringLiteral("个人信息收集清单"), &Urls::infoList),
                           webRow(QStringLiteral("第三方信息共享清单"), &Urls::sdkList),
                           webRow(QStringLiteral("用户协议"), &Urls::userAgreement)});
    buildPrivacyCard();
    for (QvCard *card : std::as_const(m_cards)) {
        card->card()->setRadius(10);
        column->addWidget(card);
    }
    column->addWidget(buildFooter());
    column->addStretch(1);

    return ScrollUtils::clearVerticalArea(content);
}

QWidget *AboutPage::buildHead()
{
    LockAssets::ensureLoaded();
    auto *head = new QWidget;
    auto *column = new QVBoxLayout(head);
    column->setContentsMargins(0, 36, 0, 10);
    column->setSpacing(10);
    auto *logo = new QvImage(QStringLiteral("assets/logos/logo.png"));
    logo->setImageSize(kLogoSize, kLogoSize);
    logo->setFixedSize(kLogoSize, kLogoSize);
    column->addWidget(logo, 0, Qt::AlignHCenter);

    m_versionText = new QvText(QStringLiteral("墨屿写作 v") + AppInfo::version);
    m_versionText->setFontSize(16);
    m_versionText->setFontWeight(QFont::Bold);
    m_versionText->setColorRole(&QvBaseTheme::text33);
    m_version = new QvContainer(m_versionText);
    m_version->setOnLongPress([] { unawaited(DialogCollection::showAppVersionDialog()); });
    column->addWidget(m_version, 0, Qt::AlignHCenter);
    column->addWidget(centredText(SettingUtils::aboutSlogan().getValue(), 13));
    return head;
}

void AboutPage::buildPrivacyCard()
{
    PrivacySettings &privacy = Settings::privacy();
    m_adSwitch = new QvSwitch(privacy.isEnabled(), [](bool on) {
        Settings::privacy().setEnabled(on);
        ToastUtils::show(QStringLiteral("设置成功，重启APP后生效"));
    });
    privacy.observable().watch(m_adSwitch,
                               [this] { m_adSwitch->setValue(Settings::privacy().isEnabled()); });
    auto *card = new QvCard(
        QStringLiteral("隐私设置"),
        {new QvItem({.name = QStringLiteral("个性化广告推荐"),
                     .subtitle = QStringLiteral("关闭后看到的广告数量不变，广告相关度会降低。"),
                     .trailing = m_adSwitch,
                     .largeName = true})});
    m_cards << card;
}

QWidget *AboutPage::buildFooter()
{
    auto *footer = new QWidget;
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(8);
    m_filing = centredText(QStringLiteral("APP备案号：") +
                               SettingUtils::appFilingNumber().getValue() + QStringLiteral("  >"),
                           12);
    m_filing->setOnTap([] { OpenUtils::openBrowser(SettingUtils::filingLookupHost().getValue()); });
    m_filing->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_filing, 0, Qt::AlignHCenter);
    column->addWidget(centredText(SettingUtils::aboutClosingLine().getValue(), 11), 0,
                      Qt::AlignHCenter);
    return footer;
}

QvItem *AboutPage::row(const QString &name) const
{
    for (QvItem *item : findChildren<QvItem *>()) {
        if (item->nameText()->text() == name)
            return item;
    }
    return nullptr;
}

QStringList AboutPage::cardTitles() const
{
    QStringList titles;
    for (const QvCard *card : m_cards)
        titles << (card->titleText() ? card->titleText()->text() : QString());
    return titles;
}
