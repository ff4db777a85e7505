#pragma once

#include "core/database/tb_book/book.h"

#include <QCoroTask>

// Asks before a book goes into the recycle bin, then deletes it behind a "删除中…" dialog.
class DeleteBookDialog
{
public:
    static QCoro::Task<> show(Book book);
    // The deletion itself (after the confirmation): the loading dialog, the store call, and
    // "删除失败" with the error's text when it throws.
    static QCoro::Task<> deleteBook(Book book);
};
