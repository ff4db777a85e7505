#pragma once

#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>
#include <functional>

class QvDialogFooterButton;
class QvText;

// A question with two buttons. Cancel closes the dialog; confirm only calls onConfirm, which
// closes the dialog (closeDialog) once it accepts.
class QvConfirmDialog final : public QvDialog
{
    Q_OBJECT
public:
    using OnConfirm = std::function<void(QvConfirmDialog &dialog)>;

    QvConfirmDialog(const QString &title, const QString &message, bool isDanger, bool selectable,
                    const QString &cancelText, const QString &confirmText, OnConfirm onConfirm,
                    bool isDismissible = true, QWidget *parent = nullptr);

    // Shows the dialog centred (dismissible) and hands it to the navigator, which deletes it
    // when its route closes. Completes with the value it was closed with.
    QCoro::Task<RouteResult> show();

    QvDialogFooterButton *cancelButton() const { return m_cancel; }
    QvDialogFooterButton *confirmButton() const { return m_confirm; }
    QWidget *messageWidget() const { return m_message; }

private:
    OnConfirm m_onConfirm;
    bool m_dismissible;
    QvDialogFooterButton *m_cancel;
    QvDialogFooterButton *m_confirm;
    QWidget *m_message;
};
