#pragma once

#include "core/database/tb_book/book.h"

#include <QCoroTask>

// The text export and share of a book. The shelf opens it; its body comes with the export work.
class ExportOrShareBookDialog
{
public:
    ExportOrShareBookDialog(Book book, bool share);
    // Shows it centred.
    QCoro::Task<> show();

private:
    Book m_book;
    bool m_share;
};
