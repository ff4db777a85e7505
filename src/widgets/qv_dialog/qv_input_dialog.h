#pragma once

#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>
#include <functional>

class QvDialogFooterButton;
class QvTextEditingController;
class QvTextField;
class QKeyEvent;

// One line of input. Cancel closes the dialog; confirm and the Enter key call onConfirm with the
// text as typed, and the action closes the dialog (closeDialog) once it accepts the text.
//
// Enter confirms only while this dialog's own route is the current route the application's
// route observer remembers (and that route is named "QvInputDialog"), and never while an input
// method composition is open: the key then goes on to the input method. With two input dialogs
// stacked, Enter confirms the top one only.
class QvInputDialog final : public QvDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 50;
    static inline const QString routeName = QStringLiteral("QvInputDialog");

    using OnConfirm = std::function<void(QvInputDialog &dialog, const QString &text)>;

    QvInputDialog(const QString &title, const QString &initialText, const QString &hint,
                  const QString &confirmText, OnConfirm onConfirm, QWidget *parent = nullptr);
    ~QvInputDialog() override;

    // Shows it centred, dismissible, under the route name "QvInputDialog"; the navigator owns
    // it from here.
    QCoro::Task<RouteResult> show();

    QvTextEditingController *controller() const { return m_controller; }
    QvTextField *textField() const { return m_field; }
    QvDialogFooterButton *cancelButton() const { return m_cancel; }
    QvDialogFooterButton *confirmButton() const { return m_confirm; }

private:
    bool onKey(const QKeyEvent &event);
    void confirm();

    OnConfirm m_onConfirm;
    QvTextEditingController *m_controller;
    QvTextField *m_field;
    QvDialogFooterButton *m_cancel;
    QvDialogFooterButton *m_confirm;
    int m_keyHandler = 0;
};
