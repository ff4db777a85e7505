#include "features/book/catalog/catalog_context_menu.h"

#include "core/utils/async_utils.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_menu_entries.h"
#include "widgets/dialog/dialog_collection.h"

using CatalogMenuEntries::entry;

void CatalogContextMenu::show(QWidget *context, QPoint position, BookLogic *bookLogic,
                              bool isRelate)
{
    if (bookLogic)
        CatalogMenuEntries::showAt(context, position, items(bookLogic, isRelate));
}

QList<QvPopupItem> CatalogContextMenu::items(BookLogic *bookLogic, bool isRelate)
{
    const QString bookId = bookLogic->book.get().id;
    if (isRelate) {
        return {entry(QStringLiteral("新建相关"),
                      [bookId] { unawaited(DialogCollection::showAddRelateDialog(bookId)); })};
    }
    return {
        entry(QStringLiteral("新建章节"), CatalogMenuEntries::addChapterIn(bookLogic, QString())),
        entry(QStringLiteral("新建分卷"),
              [bookId] { unawaited(DialogCollection::showAddVolumeDialog(bookId)); })};
}
