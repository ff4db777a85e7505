#include "features/book/book_info_dialog.h"

#include "core/database/tb_book/book_helper.h"
#include "features/home/dialogs/info_message.h"

QCoro::Task<> BookInfoDialog::show(Book book)
{
    co_await InfoMessage::show(BookHelper::queryBookInfo(book));
}
