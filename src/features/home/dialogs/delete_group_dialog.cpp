#include "features/home/dialogs/delete_group_dialog.h"

#include "core/database/base/sync_need.h"
#include "core/database/tb_group/group_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/string_utils.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"

QCoro::Task<> DeleteGroupDialog::show(Group group)
{
    auto *dialog = new QvConfirmDialog(
        QStringLiteral("解散分组“") + StringUtils::isolated(group.name) + QStringLiteral("”"),
        QStringLiteral("分组内作品将会被转移至书架上。"), true, false, QStringLiteral("取消"),
        QStringLiteral("解散"), [group](QvConfirmDialog &confirm) {
            confirm.closeDialog();
            unawaitedCall([group]() -> QCoro::Task<> {
                try {
                    co_await GroupHelper::remove(group);
                } catch (...) {
                    DialogCollection::showFailure(QStringLiteral("解散失败"),
                                                  std::current_exception());
                    co_return;
                }
                SyncNeed::modifySync(true);
            });
        });
    co_await dialog->show();
}
