#include "features/book/book_page.h"

#include "core/database/base/base.h"
#include "core/database/tb_book/book_helper.h"
#include "core/utils/toast_utils.h"
#include "features/editor/editor_page_desktop.h"

QCoro::Task<> BookPage::start(QString bookId, QString articleId, QString searchKey)
{
    const std::optional<Book> book = co_await BookHelper::queryById(bookId);
    // The read by id also answers rows marked "del": those are gone for the writer.
    if (!book || book->sync == SyncMark::del()) {
        ToastUtils::show(goneMessage);
        co_return;
    }
    if (articleId.isEmpty())
        EditorPageDesktop::start(*book);
    else
        EditorPageDesktop::start(*book, articleId, searchKey);
}
