#include "features/home/dialogs/export_or_share_book_dialog.h"

#include "features/home/dialogs/export_or_share_book_view.h"
#include "widgets/dialog/dialog_utils.h"

ExportOrShareBookDialog::ExportOrShareBookDialog(Book book, bool share)
    : m_book(std::move(book))
    , m_share(share)
{}

QCoro::Task<> ExportOrShareBookDialog::show()
{
    auto *view = new ExportOrShareBookView(m_book, m_share);
    (void)co_await DialogUtils::showCenterDialog(view, true);
}
