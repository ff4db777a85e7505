#include "features/lock/lock_views.h"

#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_page.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_title_bar/qv_title_bar.h"
#include "widgets/scroll_utils.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

QvTextField *LockViews::buildTextField(const QvBaseTheme &palette, bool autofocus,
                                       QvTextEditingController *controller, const QString &hint)
{
    auto *field = new QvTextField(controller);
    field->setMaxLines(1);
    field->setMaxLength(4);
    field->setInputFormatters({QvInputFormatters::digitsOnly()});
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setHintText(hint);
    field->setHintStyle(QvTextStyle{15, std::nullopt, palette.hintC8, std::nullopt});
    field->setTextStyle(QvTextStyle{15, std::nullopt, palette.text33, std::nullopt});
    field->setFrameShape(QFrame::NoFrame);
    field->setBoxPadding(QMargins(16, 12, 16, 12));
    field->setAutofocus(autofocus);
    return field;
}

QvPage *LockViews::buildDialogPage(const QString &title, QWidget *content,
                                   std::function<void()> onConfirm)
{
    auto *confirm = new QvText(QStringLiteral("确认"));
    confirm->setObjectName(QStringLiteral("confirm"));
    confirm->setFontSize(15);
    confirm->setColorRole(&QvBaseTheme::theme);
    confirm->setBoxPadding(QMarginsF(10, 6, 12, 6));
    confirm->setOnTap(std::move(onConfirm));

    QvTitleBar::Options bar;
    bar.title = title;
    bar.showBack = true;
    bar.lightBackground = true;
    bar.actions = {confirm};

    QvPage::Options options;
    options.topBar = new QvTitleBar(bar);
    auto *page = new QvPage(ScrollUtils::clearVerticalArea(content), options);
    page->setFixedSize(kDialogWidth, kDialogHeight);
    return page;
}

void LockViews::showDialog(QWidget *page)
{
    auto *dialog = new QvDialog(page);
    dialog->setDialogWidth(kDialogWidth);
    dialog->setObjectName(page->objectName());
    DialogUtils::pushCenterDialog(dialog, true, page->objectName());
}

void LockViews::confirm(QWidget *dialog, const QString &successToast, const Action &action)
{
    static const char *busyFlag = "lockActionRunning";
    if (dialog->property(busyFlag).toBool())
        return;
    dialog->setProperty(busyFlag, true);
    QPointer<QWidget> self(dialog);
    unawaited(action(
        [self](const QString &message) {
            ToastUtils::show(message);
            if (self)
                self->setProperty(busyFlag, false);
        },
        [self, successToast] {
            ToastUtils::show(successToast);
            if (self)
                NavigatorUtils::close(self);
        }));
}
