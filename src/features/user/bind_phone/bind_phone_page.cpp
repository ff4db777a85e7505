#include "features/user/bind_phone/bind_phone_page.h"

#include "core/document/qv_text_editing_controller.h"
#include "core/http/api.h"
#include "core/user/user_prompts.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "features/login/login_assets.h"
#include "features/login/login_page.h"
#include "features/login/sms_code_logic.h"
#include "features/user/account_widgets.h"
#include "features/user/sms_code/sms_code_page.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
QvDivider *rule()
{
    auto *line = new QvDivider(std::nullopt, 0.5);
    line->setColorRole(&QvBaseTheme::lineE8);
    return line;
}
} // namespace

BindPhonePage::BindPhonePage(QWidget *parent)
    : QWidget(parent)
    , m_sms(new SmsCodeLogic(this))
    , m_phone(new QvTextEditingController({}, this))
    , m_code(new QvTextEditingController({}, this))
    , m_heading(new QvText)
{
    LoginAssets::ensureLoaded();
    m_heading->setFontSize(20);
    m_heading->setFontWeight(QFont::Bold);
    m_heading->setColorRole(&QvBaseTheme::text33);
    UserUtils::user().watch(m_heading, [this] { m_heading->setText(headingText()); });
    m_heading->setText(headingText());

    m_phoneField = LoginPage::digitField(m_phone, QStringLiteral("请输入您的手机号"), 11);
    m_codeField = LoginPage::digitField(m_code, QStringLiteral("请输入短信验证码"), 6);
    connect(m_phoneField, &QvTextField::submitted, m_codeField,
            [this] { m_codeField->setFocus(); });
    m_getCode = new QvText;
    m_getCode->setFontSize(13);
    m_getCode->setCursor(Qt::PointingHandCursor);
    m_getCode->setOnTap([this] {
        if (!m_sms->isCdTime())
            unawaited(m_sms->sendSmsCaptcha(m_phone->text()));
    });
    m_confirm =
        AccountWidgets::pillButton(QStringLiteral("确定"), QColor::fromRgba(SmsCodePage::accent),
                                   false, [this] { unawaited(confirm()); });

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(0);
    column->addWidget(m_heading);
    column->addSpacing(30);
    column->addWidget(LoginPage::buildInputRow(
        QStringLiteral("assets/icons/ic_login_input_phone.png"), m_phoneField, nullptr));
    column->addWidget(rule());
    column->addWidget(LoginPage::buildInputRow(
        QStringLiteral("assets/icons/ic_login_input_captcha.png"), m_codeField, m_getCode));
    column->addWidget(rule());
    column->addSpacing(36);
    column->addWidget(m_confirm);
    column->addStretch(1);
    AccountWidgets::page(this, QString(), body);

    m_sms->countdown.watch(this, [this] { refreshCountdown(); });
    refreshCountdown();
}

BindPhonePage::~BindPhonePage()
{
    m_sms->dispose();
}

void BindPhonePage::start()
{
    auto *page = new BindPhonePage;
    QPointer<SmsCodeLogic> sms = page->m_sms;
    if (Route *route = NavigatorUtils::pushPage(page))
        QObject::connect(route, &Route::finished, sms, [sms] { sms->dispose(); });
}

QString BindPhonePage::headingText()
{
    const auto &user = UserUtils::user().get();
    return user && !user->phone.isEmpty() ? QStringLiteral("变更手机号")
                                          : QStringLiteral("绑定手机号");
}

void BindPhonePage::refreshCountdown()
{
    LoginPage::showCountdown(m_getCode, *m_sms);
}

QCoro::Task<> BindPhonePage::confirm()
{
    QPointer<BindPhonePage> self(this);
    // As they stand: the service judges the number and the code.
    QCoro::Task<Result<ordered_json>> binding = Api::bindPhone(m_phone->text(), m_code->text());
    const Result<ordered_json> result = co_await std::move(binding);
    if (!self)
        co_return;
    if (!result.isSuccess()) {
        if (const auto &show = UserPrompts::current().message)
            show(QStringLiteral("提示"), result.msg, QStringLiteral("确定"), true);
        co_return;
    }
    NavigatorUtils::close(this);
    ToastUtils::show(QStringLiteral("操作成功"));
    co_await UserUtils::refreshUser();
}
