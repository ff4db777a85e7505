#include "features/settings/setting_page_desktop.h"

#include "core/config/app_update_utils.h"
#include "core/config/urls.h"
#include "core/enums/exit_app_mode.h"
#include "core/setting/setting_utils.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/open_utils.h"
#include "features/lock/lock_close_page.h"
#include "features/lock/lock_open_page.h"
#include "features/lock/lock_utils.h"
#include "features/settings/app_version_dialog.h"
#include "features/settings/setting_links.h"
#include "features/settings/setting_radio.h"
#include "widgets/qv_container.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr qreal kFontSize = 14;

QvText *plainText(const QString &text)
{
    auto *label = new QvText(text);
    label->setFontSize(kFontSize);
    label->setColorRole(&QvBaseTheme::text33);
    return label;
}

QvText *linkText(const QString &text, std::function<void()> onTap)
{
    auto *link = plainText(text);
    link->setColorRole(&QvBaseTheme::theme);
    link->setOnTap(std::move(onTap));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

// Selectable and copyable with the keyboard, as plain text; no popup menu window.
QLabel *selectableText(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setContextMenuPolicy(Qt::NoContextMenu);
    label->setCursor(Qt::IBeamCursor);
    // A QLabel keeps the font it is given: it follows the text scale like the QvTexts beside it.
    const auto applyFont = [label] {
        QFont font = label->font();
        QvPaint::setPixelSizeF(font, kFontSize * QvThemeSettings::textScale());
        label->setFont(font);
    };
    applyFont();
    QvThemeSettings::watchTextScale(label, applyFont);
    const auto applyColour = [label] {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QvThemeUtils::getColors(label).text33);
        label->setPalette(palette);
    };
    applyColour();
    QvThemeUtils::appTheme().watch(label, applyColour);
    return label;
}

QWidget *row(const QList<QWidget *> &children, int spacing = 16)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *child : children)
        layout->addWidget(child, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return box;
}

void openBrowser(const QString &address)
{
    OpenUtils::openBrowser(address);
}
} // namespace

SettingPageDesktop::SettingPageDesktop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("设置"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(30, 20, 30, 30);
    column->setSpacing(0);

    m_rows.append(buildLockRow());
    // Decided once, when the page is built: signing in later adds the row only to a new page.
    if (UserUtils::hasLogin())
        m_rows.append(buildExitRow());
    for (QWidget *item : std::as_const(m_rows))
        column->addWidget(item);
    column->addWidget(new QvDivider(std::nullopt, 0.5, std::nullopt, QMarginsF(0, 12, 0, 12)));
    QWidget *version = buildVersionRow();
    QWidget *policy = buildPolicyRow();
    m_rows << version << policy;
    column->addWidget(version);
    column->addWidget(policy);
    column->addWidget(new QvDivider(std::nullopt, 0.5, std::nullopt, QMarginsF(0, 12, 0, 12)));
    QWidget *about = buildAboutRow();
    m_rows.append(about);
    column->addWidget(about);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // After setWidget, which turns the filling on.
    content->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

QWidget *SettingPageDesktop::buildItem(const QString &label, QWidget *content)
{
    auto *item = new QWidget;
    item->setObjectName(label);
    auto *layout = new QHBoxLayout(item);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(0);
    auto *name = new QvText(label);
    name->setObjectName(QStringLiteral("label"));
    name->setFontSize(kFontSize);
    name->setColorRole(&QvBaseTheme::text66);
    name->setBoxWidth(kLabelWidth);
    layout->addWidget(name, 0, Qt::AlignTop);
    layout->addWidget(content, 1);
    return item;
}

SettingRadio *SettingPageDesktop::buildRadio(const QString &label, bool selected,
                                             std::function<void()> onTap)
{
    return new SettingRadio(label, selected, std::move(onTap));
}

QWidget *SettingPageDesktop::buildLockRow()
{
    // A tap on the radio already selected does nothing.
    m_lockRadios = {
        buildRadio(QStringLiteral("开启"), false,
                   [] {
                       if (!LockUtils::isOpenLock())
                           LockOpenPage::start();
                   }),
        buildRadio(QStringLiteral("关闭"), false,
                   [] {
                       if (LockUtils::isOpenLock())
                           LockClosePage::start();
                   }),
    };
    SettingUtils::lockPassword().observable().watch(this, [this] { updateLock(); });
    updateLock();
    return buildItem(QStringLiteral("应用锁"), row({m_lockRadios[0], m_lockRadios[1]}));
}

QWidget *SettingPageDesktop::buildExitRow()
{
    QList<QWidget *> radios;
    for (const auto &entry : EnumInfo<ExitAppMode>::entries) {
        const ExitAppMode mode = entry.value;
        SettingRadio *radio = buildRadio(entry.label.toString(), false,
                                         [mode] { SettingUtils::exitAppMode().setValue(mode); });
        m_exitRadios.append(radio);
        radios.append(radio);
    }
    SettingUtils::exitAppMode().observable().watch(this, [this] { updateExitMode(); });
    updateExitMode();
    return buildItem(QStringLiteral("关闭软件时"), row(radios));
}

QWidget *SettingPageDesktop::buildVersionRow()
{
    m_version = plainText(SettingLinks::versionText());
    auto *version = new QvContainer(m_version);
    version->setOnLongPress([] { AppVersionDialog::show(); });
    m_update = plainText(QString());
    m_update->setOnTap([] { unawaited(AppUpdateUtils::check(true)); });
    m_update->setCursor(Qt::PointingHandCursor);
    AppUpdateUtils::needUpdateApp().watch(this, [this] { updateUpdateButton(); });
    updateUpdateButton();
    QvText *notes =
        linkText(QStringLiteral("查看版本说明"), [] { openBrowser(Urls::versionInfo()); });
    return buildItem(QStringLiteral("版本号"), row({version, m_update, notes}));
}

QWidget *SettingPageDesktop::buildPolicyRow()
{
    QvText *privacy =
        linkText(QStringLiteral("《隐私政策》"), [] { openBrowser(Urls::privacyPolicy()); });
    QvText *agreement =
        linkText(QStringLiteral("《用户服务协议》"), [] { openBrowser(Urls::userAgreement()); });
    return buildItem(QStringLiteral("政策与协议"), row({privacy, agreement}, 8));
}

QWidget *SettingPageDesktop::buildAboutRow()
{
    auto *lines = new QWidget;
    auto *column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(row({plainText(QStringLiteral("微信公众号：")),
                           selectableText(SettingUtils::officialAccountName().getValue())},
                          0));
    const QString site = SettingUtils::webSiteHost().getValue();
    column->addWidget(row(
        {plainText(QStringLiteral("墨屿官网：")), linkText(site, [site] { openBrowser(site); })},
        0));
    column->addWidget(row({plainText(QStringLiteral("邮箱地址：")),
                           selectableText(SettingUtils::supportEmail().getValue())},
                          0));
    return buildItem(QStringLiteral("关于我们"), lines);
}

void SettingPageDesktop::updateLock()
{
    const bool on = LockUtils::isOpenLock();
    m_lockRadios[0]->setSelected(on);
    m_lockRadios[1]->setSelected(!on);
}

void SettingPageDesktop::updateExitMode()
{
    const ExitAppMode current = SettingUtils::exitAppMode().getValue();
    for (int i = 0; i < m_exitRadios.size(); ++i)
        m_exitRadios[i]->setSelected(EnumInfo<ExitAppMode>::entries[i].value == current);
}

void SettingPageDesktop::updateUpdateButton()
{
    const bool known = AppUpdateUtils::needUpdateApp().get();
    m_update->setText(known ? QStringLiteral("立即升级") : QStringLiteral("检查更新"));
    if (known)
        m_update->setColor(QColor::fromRgba(kUpdateOrange));
    else
        m_update->setColorRole(&QvBaseTheme::theme);
}

QStringList SettingPageDesktop::rowLabels() const
{
    QStringList labels;
    for (const QWidget *item : m_rows)
        labels << item->objectName();
    return labels;
}

QvText *SettingPageDesktop::textItem(const QString &text) const
{
    for (QvText *item : findChildren<QvText *>()) {
        if (item->text() == text)
            return item;
    }
    return nullptr;
}

QList<QLabel *> SettingPageDesktop::selectableTexts() const
{
    return findChildren<QLabel *>();
}

void SettingPageDesktop::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QvThemeUtils::getColors(this).cardFF);
}
