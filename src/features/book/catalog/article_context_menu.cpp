#include "features/book/catalog/article_context_menu.h"

#include "core/database/tb_article/article_helper.h"
#include "core/utils/async_utils.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_menu_entries.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/share_utils.h"

#include <QPointer>

using CatalogMenuEntries::entry;

void ArticleContextMenu::show(QWidget *context, QPoint position, BookLogic *bookLogic,
                              const Article &article)
{
    if (bookLogic)
        CatalogMenuEntries::showAt(context, position, items(bookLogic, article));
}

QList<QvPopupItem> ArticleContextMenu::items(BookLogic *bookLogic, const Article &article)
{
    const QString label = ArticleHelper::getTypeStr(article.type);
    const QPointer<BookLogic> logic(bookLogic);
    QList<QvPopupItem> items{
        entry(QStringLiteral("新建章节"),
              CatalogMenuEntries::addChapterIn(bookLogic, article.volumeId)),
        entry(
            QStringLiteral("新建分卷"),
            [bookId = article.bookId] { unawaited(DialogCollection::showAddVolumeDialog(bookId)); },
            false, true),
        entry(
            QStringLiteral("在新标签页打开"),
            [logic, article] {
                if (logic)
                    logic->workspace().openTabPage(article, false);
            },
            false, true),
        entry(QStringLiteral("重命名"),
              [article] { unawaited(DialogCollection::showRenameArticleDialog(article)); }),
        entry(QStringLiteral("详细信息"),
              [article] { unawaited(DialogCollection::showArticleDetailsDialog(article)); }),
    };
    if (article.type == ArticleHelper::chapterType()) {
        items.append(entry(QStringLiteral("移至分卷"), [article] {
            unawaited(DialogCollection::showMoveChapterDialog(article));
        }));
    }
    items.append(entry(
        QStringLiteral("导出") + label,
        [article] { unawaited(FileDialogUtils::saveTxtFileToPickDir(article.name, article.text)); },
        false, true));
    items.append(entry(
        QStringLiteral("删除") + label,
        [article] { unawaited(DialogCollection::showDeleteArticleDialog(article)); }, true));
    return items;
}
