#pragma once

#include "core/database/tb_book/book.h"
#include "widgets/qv_dialog/qv_bottom_dialog.h"

// The actions on one book, for the list and classic modes.
class BookBottomDialog final : public QvBottomDialog
{
    Q_OBJECT
public:
    explicit BookBottomDialog(Book book, QWidget *parent = nullptr);
    // "书架排序" for a top-level book, "作品排序" for a book in a group.
    static QString sortLabel(const Book &book);

protected:
    QWidget *buildBody() override;
    QWidget *buildFooter() override;

private:
    Book m_book;
};
