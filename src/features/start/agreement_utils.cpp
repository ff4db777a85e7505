#include "features/start/agreement_utils.h"

#include "core/setting/bool_setting.h"
#include "core/setting/setting_utils.h"
#include "core/utils/open_utils.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString webPage(const QString &path)
{
    QString host = SettingUtils::webSiteHost().getValue();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + path;
}

QvText *paragraph(const QString &text)
{
    auto *label = new QvText(text);
    label->setColorRole(&QvBaseTheme::text33);
    label->setLineHeight(1.5);
    return label;
}
} // namespace

AgreementDialog::AgreementDialog(std::function<void()> onAgree, std::function<void()> onRefuse,
                                 QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_onAgree(std::move(onAgree))
    , m_onRefuse(std::move(onRefuse))
{
    setObjectName(routeName);
    // The same header as the standard message dialogs.
    auto *title = new QvText(QStringLiteral("隐私政策"));
    title->setFontSize(17);
    title->setFontWeight(QFont::Bold);
    title->setColorRole(&QvBaseTheme::text33);
    title->setTextAlign(Qt::AlignHCenter);
    title->setBoxPadding(QMarginsF(20, 20, 20, 4));
    setHeader(title);

    const QvBaseTheme colors = QvThemeUtils::getTheme();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 10, 20, 16);
    column->setSpacing(8);
    column->addWidget(paragraph(QStringLiteral("欢迎使用我们的产品和服务！")));

    // Our own fixed texts: rich text is safe here, and it carries the two links.
    auto *links = new QLabel;
    links->setWordWrap(true);
    links->setTextFormat(Qt::RichText);
    links->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    links->setOpenExternalLinks(false);
    const QString link =
        QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:none\">%3</a>");
    const QString linkColor = colors.linkBlue.name();
    links->setText(
        QStringLiteral("<span style=\"color:%1;line-height:150%\">").arg(colors.text33.name()) +
        QStringLiteral(
            "本软件尊重并保护所有使用服务用户的个人隐私权。使用之前，请您认真阅读并理解我们的") +
        link.arg(QStringLiteral("/page/agreement.html"), linkColor,
                 QStringLiteral("《隐私政策》")) +
        QStringLiteral("和") +
        link.arg(QStringLiteral("/page/agreementUser.html"), linkColor,
                 QStringLiteral("《用户服务协议》")) +
        QStringLiteral("。</span>"));
    QFont font = links->font();
    font.setPixelSize(qRound(QvText::kDefaultFontSize));
    links->setFont(font);
    connect(links, &QLabel::linkActivated, this,
            [](const QString &path) { OpenUtils::openBrowser(webPage(path)); });
    column->addWidget(links);
    column->addWidget(
        paragraph(QStringLiteral("如您同意，请点击“同意并继续”开始接受我们的服务。")));
    setBody(body);

    m_agree = new QvDialogFooterButton(QStringLiteral("同意并继续"), &QvBaseTheme::theme,
                                       QvFooterCorners{}, [this] {
                                           SettingUtils::isAgreeAgreement().setValue(true);
                                           std::function<void()> onAgree = m_onAgree;
                                           closeDialog();
                                           if (onAgree)
                                               onAgree();
                                       });
    m_refuse = new QvDialogFooterButton(QStringLiteral("拒绝"), &QvBaseTheme::text66,
                                        QvFooterCorners::Both, [this] {
                                            if (m_onRefuse)
                                                m_onRefuse();
                                        });
    auto *footer = new QWidget;
    auto *buttons = new QVBoxLayout(footer);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(new QvDialogFooter({m_agree}, 1));
    buttons->addWidget(new QvDialogFooter({m_refuse}, 1));
    setFooter(footer);
}

void AgreementUtils::check(std::function<void()> onAgree, std::function<void()> onRefuse)
{
    if (SettingUtils::isAgreeAgreement().getValue()) {
        if (onAgree)
            onAgree();
        return;
    }
    auto *dialog = new AgreementDialog(std::move(onAgree), std::move(onRefuse));
    DialogUtils::pushCenterDialog(dialog, false, AgreementDialog::routeName);
    if (UiReport::enabled()) {
        QPointer<AgreementDialog> shown(dialog);
        QTimer::singleShot(0, dialog, [shown] {
            if (shown)
                UiReport::position(QStringLiteral("agree button"), shown->agreeButton());
        });
    }
}
