#include "features/book/catalog/catalog_menu_entries.h"

#include "core/utils/async_utils.h"
#include "features/book/book_logic.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/popup_utils.h"

#include <QPointer>
#include <QWidget>

namespace CatalogMenuEntries {

QvPopupItem entry(const QString &title, std::function<void()> onTap, bool danger, bool dividerAfter)
{
    QvPopupItem item;
    item.title = title;
    item.onTap = std::move(onTap);
    item.danger = danger;
    item.dividerAfter = dividerAfter;
    return item;
}

void showAt(QWidget *context, QPoint position, const QList<QvPopupItem> &items)
{
    if (!context || !context->window())
        return;
    unawaited(PopupUtils::showList(context, items, context->window()->mapFromGlobal(position)));
}

std::function<void()> addChapterIn(BookLogic *bookLogic, const QString &volumeId)
{
    const QPointer<BookLogic> logic(bookLogic);
    return [logic, volumeId] {
        if (!logic)
            return;
        logic->curVolumeId.set(volumeId);
        unawaited(DialogCollection::showAddChapterDialog());
    };
}

} // namespace CatalogMenuEntries
