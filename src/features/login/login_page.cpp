#include "features/login/login_page.h"

#include "core/config/urls.h"
#include "core/utils/async_utils.h"
#include "core/utils/open_utils.h"
#include "features/login/login_assets.h"
#include "features/login/login_check_box.h"
#include "features/login/login_page_logic.h"
#include "features/login/sms_code_logic.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_image.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
QColor accentColour()
{
    return QColor::fromRgba(LoginPage::accent);
}

QvText *text(const QString &content, qreal size, QColor QvBaseTheme::*role)
{
    auto *label = new QvText(content);
    label->setFontSize(size);
    label->setColorRole(role);
    return label;
}

QvText *accentLink(const QString &content, qreal size, bool bold, std::function<void()> onTap)
{
    auto *link = new QvText(content);
    link->setFontSize(size);
    link->setColor(accentColour());
    if (bold)
        link->setFontWeight(QFont::Bold);
    link->setOnTap(std::move(onTap));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

QvDivider *thinRule()
{
    auto *rule = new QvDivider(std::nullopt, 0.5);
    rule->setColorRole(&QvBaseTheme::lineE8);
    return rule;
}

QWidget *methodButton(const QString &icon, const QString &label, std::function<void()> onTap)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *picture = new QvImage(icon);
    picture->setImageSize(44, 44);
    picture->setFixedSize(44, 44);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *name = text(label, 12, &QvBaseTheme::text66);
    name->setTextAlign(Qt::AlignHCenter);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    auto *button = new QvContainer(column);
    button->setOnTap(std::move(onTap));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

QvDialog *LoginPage::start()
{
    LoginAssets::ensureLoaded();
    auto *page = new LoginPage;
    auto *dialog = new QvDialog(page);
    dialog->setDialogWidth(dialogWidth);
    page->m_dialog = dialog;
    auto *close = new QvSvg(QStringLiteral("assets/icons/ic_common_close.png"));
    close->setSvgSize(18, 18);
    close->setColorRole(&QvBaseTheme::text33);
    auto *target = new QvContainer(close);
    target->setBoxWidth(46);
    target->setBoxHeight(46);
    target->setAlignment(Qt::AlignCenter);
    target->setCursor(Qt::PointingHandCursor);
    QPointer<QvDialog> guard(dialog);
    target->setOnTap([guard] {
        if (guard)
            guard->closeDialog();
    });
    dialog->addStackWidget(target, Qt::AlignTop | Qt::AlignLeft);
    page->m_close = target;
    // Without a navigator the dialog is discarded.
    if (!DialogUtils::pushCenterDialog(dialog, false, QStringLiteral("LoginPage")))
        return nullptr;
    return dialog;
}

LoginPage::LoginPage(QWidget *parent)
    : QWidget(parent)
    , m_logic(new LoginPageLogic(
          [this] {
              if (m_dialog)
                  m_dialog->closeDialog();
          },
          this))
    , m_sms(new SmsCodeLogic(this))
{
    LoginAssets::ensureLoaded();
    setFixedHeight(contentHeight);
    m_logic->checkInstall();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 16);
    column->setSpacing(0);
    column->addWidget(buildLogo(), 20);
    auto *area = new QWidget;
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_methods = buildMethods();
    m_form = buildForm();
    areaLayout->addWidget(m_methods);
    areaLayout->addWidget(m_form);
    areaLayout->addStretch(1);
    column->addWidget(area, 30);
    column->addWidget(buildAgreement());

    const auto showForm = [this] {
        const bool phone = m_logic->showPhoneLogin.get();
        m_methods->setVisible(!phone);
        m_form->setVisible(phone);
    };
    m_logic->showPhoneLogin.watch(this, showForm);
    showForm();
    m_logic->agreed.watch(this, [this] { m_check->setChecked(m_logic->agreed.get()); });
    m_sms->countdown.watch(this, [this] { refreshCountdown(); });
    refreshCountdown();
}

LoginPage::~LoginPage()
{
    m_sms->dispose();
}

QWidget *LoginPage::buildLogo()
{
    auto *logo = new QvImage;
    logo->setImageSize(126, 90);
    logo->setFixedWidth(126);
    const auto pick = [logo] {
        logo->setSource(QvThemeUtils::isDarkMode()
                            ? QStringLiteral("assets/logos/logo_text_center_dark.png")
                            : QStringLiteral("assets/logos/logo_text_center.png"));
    };
    QvThemeUtils::appTheme().watch(logo, pick);
    pick();
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 40, 0, 0);
    layout->addWidget(logo, 0, Qt::AlignCenter);
    return box;
}

QWidget *LoginPage::buildMethods()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 20, 0, 0);
    column->setSpacing(28);
    auto *title = new QWidget;
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(12);
    titleRow->addWidget(thinRule(), 1, Qt::AlignVCenter);
    titleRow->addWidget(text(QStringLiteral("登录方式"), 13, &QvBaseTheme::text99));
    titleRow->addWidget(thinRule(), 1, Qt::AlignVCenter);
    column->addWidget(title);

    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char *icon;
        const char *label;
        LoginType type;
    } methods[] = {
        {"assets/icons/ic_login_page_qq.png", "QQ", LoginType::qq},
        {"assets/icons/ic_login_page_wx.png", "微信", LoginType::wx},
        {"assets/icons/ic_login_page_phone.png", "手机号", LoginType::phone},
    };
    row->addStretch(1);
    for (const auto &m : methods) {
        const LoginType type = m.type;
        QWidget *button = methodButton(QString::fromLatin1(m.icon), QString::fromUtf8(m.label),
                                       [this, type] { m_logic->onTapLoginButton(type); });
        m_buttons.append(button);
        UiReport::positionAtFirstPaint(QStringLiteral("login method ") + QString::fromUtf8(m.label),
                                       button);
        row->addWidget(button);
        row->addStretch(1);
    }
    column->addWidget(buttons);
    return box;
}

QWidget *LoginPage::buildInputRow(const QString &icon, QvTextField *field, QWidget *trailing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    auto *picture = new QvImage(icon);
    picture->setImageSize(20, 20);
    picture->setFixedSize(20, 20);
    layout->addWidget(picture, 0, Qt::AlignVCenter);
    layout->addWidget(field, 1, Qt::AlignVCenter);
    if (trailing)
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

QvTextField *LoginPage::digitField(QvTextEditingController *controller, const QString &hint,
                                   int max)
{
    auto *field = new QvTextField(controller);
    field->setMaxLines(1);
    field->setMaxLength(max);
    field->setInputFormatters({QvInputFormatters::digitsOnly()});
    field->setHintText(hint);
    field->setTextStyle(QvTextStyle{14, std::nullopt, std::nullopt, std::nullopt});
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

QWidget *LoginPage::buildForm()
{
    m_phoneField = digitField(m_logic->phoneController(), QStringLiteral("请输入您的手机号"), 11);
    m_codeField = digitField(m_logic->codeController(), QStringLiteral("请输入短信验证码"), 6);
    connect(m_phoneField, &QvTextField::submitted, m_codeField,
            [this] { m_codeField->setFocus(); });

    m_getCode = new QvText;
    m_getCode->setFontSize(13);
    m_getCode->setCursor(Qt::PointingHandCursor);
    m_getCode->setOnTap([this] {
        if (m_sms->isCdTime())
            return;
        unawaited(m_sms->sendSmsCaptcha(m_logic->phoneController()->text()));
    });

    auto *login = new QvText(QStringLiteral("登录"));
    login->setFontSize(15);
    login->setColor(Qt::white);
    login->setTextAlign(Qt::AlignCenter);
    login->setBoxHeight(36);
    login->setBoxRadius(18);
    login->setBoxBackground(accentColour());
    login->setBoxAlignment(Qt::AlignCenter);
    login->setCursor(Qt::PointingHandCursor);
    login->setOnTap([this] { unawaited(m_logic->login(LoginType::phone)); });
    m_login = login;

    m_other = accentLink(QStringLiteral("其他登录方式"), 13, false,
                         [this] { m_logic->showPhoneLogin.set(false); });

    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildInputRow(QStringLiteral("assets/icons/ic_login_input_phone.png"),
                                    m_phoneField, nullptr));
    column->addWidget(thinRule());
    column->addWidget(buildInputRow(QStringLiteral("assets/icons/ic_login_input_captcha.png"),
                                    m_codeField, m_getCode));
    column->addWidget(thinRule());
    column->addSpacing(28);
    column->addWidget(login);
    column->addSpacing(14);
    column->addWidget(m_other, 0, Qt::AlignHCenter);
    return box;
}

QWidget *LoginPage::buildAgreement()
{
    m_check = new LoginCheckBox;
    UiReport::positionAtFirstPaint(QStringLiteral("login agree box"), m_check);
    auto *tick = new QvContainer(m_check);
    tick->setOnTap([this] { m_logic->agreed.set(!m_logic->agreed.get()); });
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(tick, 0, Qt::AlignVCenter);
    layout->addWidget(text(QStringLiteral("已阅读并同意"), 11, &QvBaseTheme::text99), 0,
                      Qt::AlignVCenter);
    layout->addWidget(accentLink(QStringLiteral("《隐私政策》"), 11, true,
                                 [] { OpenUtils::openBrowser(Urls::privacyPolicy()); }),
                      0, Qt::AlignVCenter);
    layout->addWidget(accentLink(QStringLiteral("《用户服务协议》"), 11, true,
                                 [] { OpenUtils::openBrowser(Urls::userAgreement()); }),
                      0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

void LoginPage::refreshCountdown()
{
    showCountdown(m_getCode, *m_sms);
}

void LoginPage::showCountdown(QvText *getCode, const SmsCodeLogic &sms)
{
    getCode->setText(sms.buttonText());
    if (sms.isCdTime())
        getCode->setColorRole(&QvBaseTheme::hintC8);
    else
        getCode->setColor(accentColour());
}
