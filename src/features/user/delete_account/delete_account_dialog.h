#pragma once

#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>
#include <QRgb>
#include <QString>

class QLabel;
class QvDialogFooterButton;
class QvText;
class QvTextEditingController;
class QvTextField;

// The last step before an account is deleted: the service's warning, and the deletion only
// once the writer typed "立即注销" exactly. A deleted account signs out with an emptied library.
class DeleteAccountDialog final : public QvDialog
{
    Q_OBJECT
public:
    static constexpr QRgb keywordBlue = 0xFF009BEE;
    static constexpr int maxLength = 50;
    static inline const QString confirmWord = QStringLiteral("立即注销");

    explicit DeleteAccountDialog(QString warning, QWidget *parent = nullptr);

    // The deletion check: every book row's marker entry goes to the service, and its warning
    // opens the dialog. Completes when the check ended (not when the dialog closes).
    static QCoro::Task<> show();
    // Only the exact word; a blank before or after it is a different text.
    static bool isConfirmText(const QString &text);

    QvTextEditingController *controller() const { return m_controller; }
    QvTextField *textField() const { return m_field; }
    QvText *warningText() const { return m_warning; }
    QLabel *sentence() const { return m_sentence; }
    QvDialogFooterButton *cancelButton() const { return m_cancel; }
    QvDialogFooterButton *confirmButton() const { return m_confirm; }

    QCoro::Task<> confirm();

private:
    void paintSentence();

    QvTextEditingController *m_controller;
    QvText *m_warning;
    QLabel *m_sentence;
    QvTextField *m_field;
    QvDialogFooterButton *m_cancel;
    QvDialogFooterButton *m_confirm;
};
