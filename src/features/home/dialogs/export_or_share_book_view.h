#pragma once

#include "core/database/tb_book/book.h"
#include "core/utils/observable.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>

class QvItem;
class QvItemCheckBox;
class QvDialogFooterButton;

// The dialog that asks which parts of a book to export or share ("正文", "作品相关"), builds
// the text and hands it to the save dialog or the share function.
class ExportOrShareBookView final : public QvDialog
{
    Q_OBJECT
public:
    ExportOrShareBookView(Book book, bool share, QWidget *parent = nullptr);

    const bool share;
    const Book book;
    Observable<bool> withChapters{true};
    Observable<bool> withNotes{true};

    // The export text of the ticked parts.
    QCoro::Task<QString> generateBookText() const;
    // "请选择至少一项" when nothing is ticked (the dialog stays); else closes the dialog and
    // saves or shares the text under "name - author".
    QCoro::Task<> onConfirm();

    QvItem *chaptersRow() const { return m_chaptersRow; }
    QvItem *notesRow() const { return m_notesRow; }
    QvItemCheckBox *chaptersBox() const { return m_chaptersBox; }
    QvItemCheckBox *notesBox() const { return m_notesBox; }
    QvDialogFooterButton *cancelButton() const { return m_cancel; }
    QvDialogFooterButton *confirmButton() const { return m_confirm; }

private:
    QvItem *m_chaptersRow;
    QvItem *m_notesRow;
    QvItemCheckBox *m_chaptersBox;
    QvItemCheckBox *m_notesBox;
    QvDialogFooterButton *m_cancel;
    QvDialogFooterButton *m_confirm;
};
