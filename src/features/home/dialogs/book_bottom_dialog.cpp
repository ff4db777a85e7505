#include "features/home/dialogs/book_bottom_dialog.h"

#include "core/database/tb_book/book_helper.h"
#include "core/utils/async_utils.h"
#include "features/group/book_move_dialog.h"
#include "features/home/dialogs/add_or_edit_book_dialog.h"
#include "features/home/dialogs/delete_book_dialog.h"
#include "features/home/dialogs/export_or_share_book_dialog.h"
#include "features/home/dialogs/info_message.h"
#include "features/home/dialogs/shelf_sheet_grid.h"
#include "features/sort/sort_page.h"
#include "widgets/qv_dialog/qv_dialog_cancel.h"

BookBottomDialog::BookBottomDialog(Book book, QWidget *parent)
    : QvBottomDialog(parent)
    , m_book(std::move(book))
{}

QString BookBottomDialog::sortLabel(const Book &book)
{
    return book.groupId.isEmpty() ? QStringLiteral("书架排序") : QStringLiteral("作品排序");
}

QWidget *BookBottomDialog::buildBody()
{
    const Book book = m_book;
    return buildShelfSheetGrid(
        {
            {QStringLiteral("修改信息"), QStringLiteral("assets/icons/ic_common_book.png"),
             [book] {
                 unawaited(AddOrEditBookDialog::showEdit(book));
             }},
            {QStringLiteral("移至分组"), QStringLiteral("assets/icons/ic_common_move_to.png"),
             [book] {
                 unawaited((new BookMoveDialog(book))->show());
             }},
            {QStringLiteral("分享作品"), QStringLiteral("assets/icons/ic_common_send.png"),
             [book] {
                 unawaitedCall([book] { return ExportOrShareBookDialog(book, true).show(); });
             }},
            {QStringLiteral("导出作品"), QStringLiteral("assets/icons/ic_common_export.png"),
             [book] {
                 unawaitedCall([book] { return ExportOrShareBookDialog(book, false).show(); });
             }},
            {sortLabel(book), QStringLiteral("assets/icons/ic_common_sort_thin.png"),
             [book] {
                 unawaited(SortPage::startByShelfSort(book.groupId));
             }},
            {QStringLiteral("详情"), QStringLiteral("assets/icons/ic_common_details.png"),
             [book] {
                 unawaited(InfoMessage::show(BookHelper::queryBookInfo(book)));
             }},
            {QStringLiteral("删除作品"), QStringLiteral("assets/icons/ic_common_delete.png"),
             [book] { unawaited(DeleteBookDialog::show(book)); }, true},
        },
        [this] { closeSheet(); });
}

QWidget *BookBottomDialog::buildFooter()
{
    return new QvDialogCancel([this] { closeSheet(); });
}
