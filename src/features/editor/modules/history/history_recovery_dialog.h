#pragma once

#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>
#include <functional>

class QPlainTextEdit;
class QvDialogFooterButton;

// A version opened for reading: its number as the title, the whole text as plain text in a
// read-only view (selectable, scrolling, at most 60 % of the window high), "取消" and "立即恢复".
// A plain-text view lays out only what is on screen, so a text of a million characters opens
// as fast as the text view itself can take it; a word-wrapped label would lay it all out.
class HistoryRecoveryDialog final : public QvDialog
{
    Q_OBJECT
public:
    HistoryRecoveryDialog(const QString &title, const QString &text,
                          std::function<void(const QString &text)> onRecovery,
                          QWidget *parent = nullptr);

    QCoro::Task<RouteResult> show();

    QPlainTextEdit *textView() const { return m_view; }
    QvDialogFooterButton *cancelButton() const { return m_cancel; }
    QvDialogFooterButton *recoveryButton() const { return m_recovery; }

private:
    QPlainTextEdit *m_view;
    QvDialogFooterButton *m_cancel;
    QvDialogFooterButton *m_recovery;
};
