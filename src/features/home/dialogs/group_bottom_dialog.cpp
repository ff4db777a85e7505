#include "features/home/dialogs/group_bottom_dialog.h"

#include "core/database/tb_group/group_helper.h"
#include "core/utils/async_utils.h"
#include "features/home/dialogs/delete_group_dialog.h"
#include "features/home/dialogs/info_message.h"
#include "features/home/dialogs/shelf_sheet_grid.h"
#include "features/sort/sort_page.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/qv_dialog/qv_dialog_cancel.h"

GroupBottomDialog::GroupBottomDialog(Group group, QWidget *parent)
    : QvBottomDialog(parent)
    , m_group(std::move(group))
{}

QWidget *GroupBottomDialog::buildBody()
{
    const Group group = m_group;
    return buildShelfSheetGrid(
        {
            {QStringLiteral("重命名"), QStringLiteral("assets/icons/ic_common_book.png"),
             [group] {
                 unawaited(DialogCollection::showRenameGroupDialog(group));
             }},
            // The whole shelf's order, not the group's books.
            {QStringLiteral("书架排序"), QStringLiteral("assets/icons/ic_common_sort.png"),
             [] {
                 unawaited(SortPage::startByShelfSort(QString()));
             }},
            {QStringLiteral("详情"), QStringLiteral("assets/icons/ic_common_details.png"),
             [group] {
                 unawaited(InfoMessage::show(GroupHelper::queryGroupInfo(group)));
             }},
            {QStringLiteral("解散分组"), QStringLiteral("assets/icons/ic_common_delete.png"),
             [group] { unawaited(DeleteGroupDialog::show(group)); }, true},
        },
        [this] { closeSheet(); });
}

QWidget *GroupBottomDialog::buildFooter()
{
    return new QvDialogCancel([this] { closeSheet(); });
}
