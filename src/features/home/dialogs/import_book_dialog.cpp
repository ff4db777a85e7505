#include "features/home/dialogs/import_book_dialog.h"

#include "core/database/qv_file_utils.h"
#include "core/utils/async_utils.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"

QCoro::Task<> ImportBookDialog::show()
{
    auto *dialog = new QvConfirmDialog(QStringLiteral("导入作品 - qv格式"),
                                       QStringLiteral("选择墨屿备份文件进行作品恢复（.qv格式）"),
                                       false, false, QStringLiteral("取消"),
                                       QStringLiteral("选择文件"), [](QvConfirmDialog &confirm) {
                                           confirm.closeDialog();
                                           unawaited(QvFileUtils::importQvFileBySelect());
                                       });
    co_await dialog->show();
}
