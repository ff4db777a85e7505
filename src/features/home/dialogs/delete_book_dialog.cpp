#include "features/home/dialogs/delete_book_dialog.h"

#include "core/database/base/sync_need.h"
#include "core/database/tb_book/book_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/string_utils.h"
#include "features/start/ui_report.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_loading_dialog.h"
#include "widgets/qv_dialog/qv_message_dialog.h"

#include <exception>
#include <functional>
#include <memory>

QCoro::Task<> DeleteBookDialog::show(Book book)
{
    auto *dialog = new QvConfirmDialog(
        QStringLiteral("删除作品：《") + StringUtils::isolated(book.name) + QStringLiteral("》"),
        QStringLiteral("章节和相关将移入回收站。回收站中的内容保留30天，可在30天内恢复。"), true,
        false, QStringLiteral("取消"), QStringLiteral("删除"), [book](QvConfirmDialog &confirm) {
            confirm.closeDialog();
            unawaited(deleteBook(book));
        });
    UiReport::positionAtFirstPaint(QStringLiteral("delete book confirm button"),
                                   dialog->confirmButton());
    co_await dialog->show();
}

QCoro::Task<> DeleteBookDialog::deleteBook(Book book)
{
    auto loading = std::make_unique<QvLoadingDialog>(QStringLiteral("删除中…"), false);
    QString error;
    // Named, never a temporary of the co_await: GCC 12 destroys a closure made inside a
    // co_await statement twice, and the second time gives back once more the references its
    // copy of the book took to the book's strings, which the shelf's cell and cover still hold.
    const std::function<QCoro::Task<>()> step = [book] {
        return BookHelper::remove(book);
    };
    try {
        co_await loading->during(step);
    } catch (...) {
        error = describeException(std::current_exception());
    }
    if (!error.isEmpty()) {
        co_await (new QvMessageDialog(QStringLiteral("删除失败"), error, QStringLiteral("确定")))
            ->show();
        co_return;
    }
    SyncNeed::modifySync(true);
}
