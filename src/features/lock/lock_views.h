#pragma once

#include "widgets/qv_theme/qv_base_theme.h"

#include <QCoroTask>
#include <QString>
#include <functional>

class QvPage;
class QvTextEditingController;
class QvTextField;
class QWidget;

// The pieces the two lock dialogs share.
class LockViews final
{
public:
    LockViews() = delete;

    static constexpr int kDialogWidth = 380;
    static constexpr int kDialogHeight = 560;

    // A code field: digits only, at most four, one line, shown in clear, without a border.
    static QvTextField *buildTextField(const QvBaseTheme &palette, bool autofocus,
                                       QvTextEditingController *controller, const QString &hint);
    // The page of a lock dialog: the title bar with its back button and the action "确认"
    // over a scrollable body holding content.
    static QvPage *buildDialogPage(const QString &title, QWidget *content,
                                   std::function<void()> onConfirm);
    // Shows page centred in a 380 x 560 dialog; the navigator owns it from here.
    static void showDialog(QWidget *page);

    using Action = std::function<QCoro::Task<>(std::function<void(const QString &)> onError,
                                               std::function<void()> onSuccess)>;
    // Runs a dialog's "确认": an error is a toast; success is successToast and the dialog
    // closes. A second tap while the first one runs is ignored.
    static void confirm(QWidget *dialog, const QString &successToast, const Action &action);
};
