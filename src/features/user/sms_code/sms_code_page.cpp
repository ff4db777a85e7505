#include "features/user/sms_code/sms_code_page.h"

#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "features/login/sms_code_logic.h"
#include "features/user/account_widgets.h"
#include "features/user/sms_code/sms_code_check.h"
#include "features/user/sms_code/sms_code_input.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPointer>
#include <QVBoxLayout>

SmsCodePage::SmsCodePage(std::function<void()> onSuccess, QString phone, QString title,
                         QWidget *parent)
    : QWidget(parent)
    , m_onSuccess(std::move(onSuccess))
    , m_phone(std::move(phone))
    , m_sms(new SmsCodeLogic(this))
    , m_check(new SmsCodeCheck(
          m_phone, [this] { onPassed(); }, this))
    , m_input(new SmsCodeInput)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(0);

    m_heading = new QvText(title);
    m_heading->setFontSize(20);
    m_heading->setFontWeight(QFont::Bold);
    m_heading->setColorRole(&QvBaseTheme::text33);
    column->addWidget(m_heading);
    column->addSpacing(12);
    m_notice = new QvText(notice + UserUtils::maskPhone(m_phone));
    m_notice->setFontSize(14);
    m_notice->setColorRole(&QvBaseTheme::text99);
    column->addWidget(m_notice);
    column->addSpacing(30);
    column->addWidget(m_input, 0, Qt::AlignHCenter);
    column->addSpacing(36);
    m_send = AccountWidgets::pillButton(QString(), QColor::fromRgba(accent), false, [this] {
        if (!m_sms->isCdTime())
            unawaited(m_sms->sendSmsCaptcha(m_phone));
    });
    column->addWidget(m_send);
    column->addStretch(1);
    AccountWidgets::page(this, QString(), body);

    connect(m_input, &SmsCodeInput::changed, m_check, &SmsCodeCheck::setCode);
    m_sms->countdown.watch(this, [this] { refreshButton(); });
    QvThemeUtils::appTheme().watch(this, [this] { refreshButton(); });
    refreshButton();
    m_input->setFocus();
}

SmsCodePage::~SmsCodePage()
{
    m_sms->dispose();
}

QCoro::Task<RouteResult> SmsCodePage::start(std::function<void()> onSuccess, QString phone,
                                            QString title)
{
    auto *page = new SmsCodePage(std::move(onSuccess), std::move(phone), std::move(title));
    QPointer<SmsCodeLogic> sms = page->m_sms;
    Route *route = NavigatorUtils::pushPage(page);
    if (route)
        QObject::connect(route, &Route::finished, sms, [sms] { sms->dispose(); });
    return NavigatorUtils::resultOf(route);
}

void SmsCodePage::refreshButton()
{
    m_send->setText(m_sms->buttonText());
    m_send->setBoxBackground(m_sms->isCdTime() ? QvThemeUtils::getColors(this).hintC8
                                               : QColor::fromRgba(accent));
}

void SmsCodePage::onPassed()
{
    // The page goes first, so what onSuccess opens takes its place.
    const std::function<void()> onSuccess = m_onSuccess;
    NavigatorUtils::close(this, QVariant(true));
    if (onSuccess)
        onSuccess();
}
