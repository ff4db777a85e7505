#include "features/book/catalog/volume_context_menu.h"

#include "core/database/tb_article/article_helper.h"
#include "core/utils/async_utils.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_menu_entries.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/share_utils.h"

using CatalogMenuEntries::entry;

void VolumeContextMenu::show(QWidget *context, QPoint position, BookLogic *bookLogic,
                             const Volume &volume)
{
    if (bookLogic)
        CatalogMenuEntries::showAt(context, position, items(bookLogic, volume));
}

QList<QvPopupItem> VolumeContextMenu::items(BookLogic *bookLogic, const Volume &volume)
{
    const QString bookId = bookLogic->book.get().id;
    return {
        entry(QStringLiteral("新建章节"), CatalogMenuEntries::addChapterIn(bookLogic, volume.id)),
        entry(QStringLiteral("新建分卷"),
              [bookId] { unawaited(DialogCollection::showAddVolumeDialog(bookId)); }),
        entry(QStringLiteral("重命名"),
              [volume] { unawaited(DialogCollection::showRenameVolumeDialog(volume)); }),
        entry(QStringLiteral("导出分卷"), [volume] { unawaited(exportVolume(volume)); }),
        entry(QStringLiteral("详细信息"),
              [volume] { unawaited(DialogCollection::showVolumeDetailsDialog(volume)); }),
        entry(
            QStringLiteral("删除分卷"),
            [volume] { unawaited(DialogCollection::showDeleteVolumeDialog(volume)); }, true),
    };
}

QCoro::Task<QString> VolumeContextMenu::generateVolumeText(Volume volume)
{
    const QList<Article> chapters = co_await ArticleHelper::queryArticles(
        ArticleHelper::chapterType(), volume.bookId, volume.id);
    QString text;
    for (const Article &chapter : chapters)
        text += chapter.name + QStringLiteral("\n\n") + chapter.text + QStringLiteral("\n\n");
    co_return text;
}

QCoro::Task<> VolumeContextMenu::exportVolume(Volume volume)
{
    const QString text = co_await generateVolumeText(volume);
    (void)co_await FileDialogUtils::saveTxtFileToPickDir(volume.name, text);
}
