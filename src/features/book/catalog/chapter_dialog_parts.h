#pragma once

#include <QMargins>
#include <QString>
#include <functional>

class QWidget;
class QvDialog;

// The pieces the two chapter dialogs share: the title, a labelled row, the two-button footer.
namespace ChapterDialogParts {
QWidget *title(const QString &text, qreal fontSize, int above, int below);
// label at labelSize, a 20-px gap, then field filling the rest.
QWidget *labelledRow(const QString &label, qreal labelSize, QWidget *field, QMargins margins);
// "取消" closes dialog; "确定" runs onConfirm.
QWidget *footer(QvDialog *dialog, std::function<void()> onConfirm);
} // namespace ChapterDialogParts
