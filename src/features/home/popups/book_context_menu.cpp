#include "features/home/popups/book_context_menu.h"

#include "core/utils/async_utils.h"
#include "features/book/book_info_dialog.h"
#include "features/home/dialogs/add_or_edit_book_dialog.h"
#include "features/home/dialogs/delete_book_dialog.h"
#include "features/home/dialogs/export_or_share_book_dialog.h"
#include "features/home/popups/menu_support.h"

QList<QvPopupItem> BookContextMenu::items(const Book &book)
{
    return {
        {QStringLiteral("修改信息"),
         {},
         [book] {
             unawaited(AddOrEditBookDialog::showEdit(book));
         }},
        {QStringLiteral("详情"),
         {},
         [book] {
             unawaited(BookInfoDialog::show(book));
         }},
        {QStringLiteral("导出"),
         {},
         [book] {
             unawaitedCall([book] { return ExportOrShareBookDialog(book, false).show(); });
         }},
        {QStringLiteral("删除"), {}, [book] { unawaited(DeleteBookDialog::show(book)); }, true},
    };
}

void BookContextMenu::show(QWidget *context, QPoint globalPos, const Book &book)
{
    ShelfMenus::open(context, globalPos, items(book));
}
