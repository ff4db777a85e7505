#pragma once

#include "core/database/tb_book/book.h"
#include "core/database/tb_recycle/recycle.h"
#include "core/utils/observable.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>
#include <functional>
#include <optional>

class QvText;
class QvItemCheckBox;
class QvDialogFooterButton;

// "恢复n项至": the book and the type the bin's entries come back as.
class RecoveryRecycleDialog final : public QvDialog
{
    Q_OBJECT
public:
    // entries is a copy taken when the dialog opens: a reload of the page meanwhile empties the
    // page's selection, and the entries the writer chose must still be the ones restored.
    RecoveryRecycleDialog(std::function<void()> done, QList<Recycle> entries,
                          QWidget *parent = nullptr);

    Observable<QList<Book>> books;
    Observable<std::optional<Book>> chosenBook;
    Observable<QString> type;
    const QList<Recycle> entries;

    void chooseBook(const Book &book) { chosenBook.set(book); }
    // "请选择作品", "请选择类型", else the recovery; "恢复成功" only when every entry came back.
    QCoro::Task<> onConfirm();
    // The books drop-down.
    void showBookMenu();

    QvText *bookField() const { return m_bookField; }
    QWidget *chapterOption() const { return m_chapterOption; }
    QWidget *relateOption() const { return m_relateOption; }
    QvDialogFooterButton *confirmButton() const { return m_confirm; }
    QvDialogFooterButton *cancelButton() const { return m_cancel; }

private:
    QCoro::Task<> loadBooks();
    QWidget *typeOption(const QString &label, const QString &value, QvItemCheckBox *&mark);
    void refresh();

    std::function<void()> m_done;
    QvText *m_bookField;
    QWidget *m_chapterOption;
    QWidget *m_relateOption;
    QvItemCheckBox *m_chapterMark = nullptr;
    QvItemCheckBox *m_relateMark = nullptr;
    QvDialogFooterButton *m_cancel;
    QvDialogFooterButton *m_confirm;
    bool m_busy = false;
};
