#include "features/home/shelf_mode/shelf_actions.h"

#include "core/utils/async_utils.h"
#include "features/book/book_page.h"
#include "features/group/group_page.h"
#include "features/home/dialogs/book_bottom_dialog.h"
#include "features/home/dialogs/group_bottom_dialog.h"

void ShelfActions::open(const ShelfItem &item)
{
    if (const Book *book = std::get_if<Book>(&item))
        unawaited(BookPage::start(book->id));
    else
        unawaited(GroupPage::show(std::get<Group>(item)));
}

void ShelfActions::openSheet(const ShelfItem &item)
{
    if (const Book *book = std::get_if<Book>(&item))
        unawaited((new BookBottomDialog(*book))->show());
    else
        unawaited((new GroupBottomDialog(std::get<Group>(item)))->show());
}
