#include "features/home/popups/shelf_context_menu.h"

#include "core/utils/async_utils.h"
#include "features/home/dialogs/add_or_edit_book_dialog.h"
#include "features/home/dialogs/import_book_dialog.h"
#include "features/home/dialogs/shelf_setting_dialog.h"
#include "features/home/popups/menu_support.h"
#include "widgets/dialog/dialog_collection.h"

QList<QvPopupItem> ShelfContextMenu::items(const QString &groupId)
{
    QList<QvPopupItem> entries{{QStringLiteral("新建作品"), {}, [groupId] {
                                    unawaited(AddOrEditBookDialog::showCreate(groupId));
                                }}};
    if (!groupId.isEmpty())
        return entries;
    entries.append({QStringLiteral("新建分组"), {}, [] {
                        unawaited(DialogCollection::showCreateGroupDialog());
                    }});
    entries.append({QStringLiteral("书架设置"), {}, [] {
                        unawaited(ShelfSettingDialog::show());
                    }});
    entries.append({QStringLiteral("导入作品"), {}, [] {
                        unawaited(ImportBookDialog::show());
                    }});
    return entries;
}

void ShelfContextMenu::show(QWidget *context, QPoint globalPos, const QString &groupId)
{
    ShelfMenus::open(context, globalPos, items(groupId));
}
