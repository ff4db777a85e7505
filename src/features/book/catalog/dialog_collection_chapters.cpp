// The two catalog dialogs that belong to the open book's workspace.
#include "features/book/catalog/add_chapter_dialog.h"
#include "features/book/catalog/move_chapter_dialog.h"
#include "widgets/dialog/dialog_collection.h"

QCoro::Task<> DialogCollection::showAddChapterDialog()
{
    co_await (new AddChapterDialog)->show();
}

QCoro::Task<> DialogCollection::showMoveChapterDialog(Article article)
{
    co_await (new MoveChapterDialog(std::move(article)))->show();
}
