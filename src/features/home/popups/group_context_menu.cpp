#include "features/home/popups/group_context_menu.h"

#include "core/database/tb_group/group_helper.h"
#include "core/utils/async_utils.h"
#include "features/home/dialogs/delete_group_dialog.h"
#include "features/home/dialogs/info_message.h"
#include "features/home/popups/menu_support.h"
#include "widgets/dialog/dialog_collection.h"

QList<QvPopupItem> GroupContextMenu::items(const Group &group)
{
    return {
        {QStringLiteral("重命名"),
         {},
         [group] {
             unawaited(DialogCollection::showRenameGroupDialog(group));
         }},
        {QStringLiteral("详情"),
         {},
         [group] {
             unawaited(InfoMessage::show(GroupHelper::queryGroupInfo(group)));
         }},
        {QStringLiteral("解散分组"),
         {},
         [group] { unawaited(DeleteGroupDialog::show(group)); },
         true},
    };
}

void GroupContextMenu::show(QWidget *context, QPoint globalPos, const Group &group)
{
    ShelfMenus::open(context, globalPos, items(group));
}
