#pragma once

#include "core/database/tb_book/book.h"

#include <QCoroTask>

// The text export and share of a book, opened from the shelf's menus. A light handle: show()
// builds the dialog before its first suspension, so it may be called on a temporary.
class ExportOrShareBookDialog
{
public:
    ExportOrShareBookDialog(Book book, bool share);
    // Shows it centred and dismissible; completes when it closes.
    QCoro::Task<> show();

private:
    Book m_book;
    bool m_share;
};
