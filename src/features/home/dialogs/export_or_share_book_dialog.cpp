#include "features/home/dialogs/export_or_share_book_dialog.h"

ExportOrShareBookDialog::ExportOrShareBookDialog(Book book, bool share)
    : m_book(std::move(book))
    , m_share(share)
{
}

QCoro::Task<> ExportOrShareBookDialog::show()
{
    co_return;
}
