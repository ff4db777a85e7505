#include "features/user/account_prompts.h"

#include "core/config/app_update_utils.h"
#include "core/user/user_prompts.h"
#include "core/utils/async_utils.h"
#include "features/image/image_pick_utils.h"
#include "features/settings/app_update_dialog.h"
#include "features/user/bind_phone/bind_phone_page.h"
#include "features/user/sms_code/sms_code_page.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_input_dialog.h"
#include "widgets/qv_dialog/qv_list_dialog.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/webview/qq_utils.h"
#include "widgets/webview/wx_utils.h"

#include <QPointer>

namespace {
void showInput(QString title, QString text, QString hint, QString confirmText,
               std::function<QCoro::Task<bool>(QString)> onConfirm)
{
    if (!AppNavigation::navigator())
        return;
    auto *dialog = new QvInputDialog(
        title, text, hint, confirmText, [onConfirm](QvInputDialog &self, const QString &typed) {
            QPointer<QvInputDialog> guard(&self);
            unawaitedCall([guard, onConfirm, typed]() -> QCoro::Task<> {
                QCoro::Task<bool> accepting = onConfirm(typed);
                const bool accepted = co_await std::move(accepting);
                if (accepted && guard)
                    guard->closeDialog();
            });
        });
    unawaited(dialog->show());
}

QCoro::Task<int> showList(QStringList actions)
{
    if (!AppNavigation::navigator())
        co_return -1;
    auto chosen = std::make_shared<int>(-1);
    auto builder = [actions, chosen](QvListDialog<QString> &sheet,
                                     const QString &name) -> QWidget * {
        QvItem::Options options;
        options.name = name;
        options.largeName = true;
        QPointer<QvListDialog<QString>> guard(&sheet);
        const int index = int(actions.indexOf(name));
        options.onTap = [guard, chosen, index] {
            *chosen = index;
            if (guard)
                guard->closeSheet();
        };
        return new QvItem(options);
    };
    auto *sheet = new QvListDialog<QString>(QString(), QString(), actions, builder);
    co_await sheet->show();
    co_return *chosen;
}
} // namespace

void AccountPrompts::install()
{
    UserPrompts &prompts = UserPrompts::current();
    prompts.message = [](QString title, QString message, QString button, bool dismissible) {
        if (!AppNavigation::navigator())
            return;
        unawaited((new QvMessageDialog(title, message, button, dismissible))->show());
    };
    prompts.confirm = [](QString title, QString message, QString cancel,
                         QString confirm) -> QCoro::Task<bool> {
        if (!AppNavigation::navigator())
            co_return false;
        bool confirmed = false;
        auto *dialog = new QvConfirmDialog(title, message, false, false, cancel, confirm,
                                           [&confirmed](QvConfirmDialog &self) {
                                               confirmed = true;
                                               self.closeDialog();
                                           });
        QCoro::Task<RouteResult> shown = dialog->show();
        co_await std::move(shown);
        co_return confirmed;
    };
    prompts.input = showInput;
    prompts.list = showList;
    prompts.pickImage = [](int width, int height) {
        return ImagePickUtils::pickImage(width, height);
    };
    prompts.webLogin = [](LoginType type, std::function<void(QString)> onCode) {
        if (type == LoginType::wx)
            WxUtils::login(std::move(onCode));
        else if (type == LoginType::qq)
            QQUtils::login(std::move(onCode));
    };
    // Reached only from the phone-layout user page: the desktop windows bind on the phone.
    prompts.smsCheck = [](QString phone, QString title) -> QCoro::Task<bool> {
        const RouteResult passed =
            co_await SmsCodePage::start({}, std::move(phone), std::move(title));
        co_return passed && passed->toBool();
    };
    prompts.bindPhone = [] {
        BindPhonePage::start();
    };
    AppUpdateUtils::setDialogPresenter(
        [](const AppUpdateBean &record) { AppUpdateDialog::show(record); });
}

void AccountPrompts::uninstall()
{
    UserPrompts &prompts = UserPrompts::current();
    prompts.message = {};
    prompts.confirm = {};
    prompts.input = {};
    prompts.list = {};
    prompts.pickImage = {};
    prompts.webLogin = {};
    prompts.smsCheck = {};
    prompts.bindPhone = {};
    AppUpdateUtils::setDialogPresenter({});
}
