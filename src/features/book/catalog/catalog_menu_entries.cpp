#include "features/book/catalog/catalog_menus.h"

#include "core/database/tb_article/article_helper.h"
#include "core/utils/async_utils.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/volume_export.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/dialog/share_utils.h"

#include <QPointer>

namespace {
QvPopupItem entry(const QString &title, std::function<void()> onTap, bool danger = false,
                  bool dividerAfter = false)
{
    QvPopupItem item;
    item.title = title;
    item.onTap = std::move(onTap);
    item.danger = danger;
    item.dividerAfter = dividerAfter;
    return item;
}

void showAt(QWidget *host, QPoint globalPosition, const QList<QvPopupItem> &items)
{
    if (!host || !host->window())
        return;
    unawaited(PopupUtils::showList(host, items, host->window()->mapFromGlobal(globalPosition)));
}

// "新建章节" from any menu: the dialog preselects the volume the menu names.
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
} // namespace

namespace CatalogMenus {

QList<QvPopupItem> catalogMenuItems(BookLogic *bookLogic, bool isRelate)
{
    const QString bookId = bookLogic->book.get().id;
    if (isRelate) {
        return {entry(QStringLiteral("新建相关"),
                      [bookId] { unawaited(DialogCollection::showAddRelateDialog(bookId)); })};
    }
    return {entry(QStringLiteral("新建章节"), addChapterIn(bookLogic, QString())),
            entry(QStringLiteral("新建分卷"),
                  [bookId] { unawaited(DialogCollection::showAddVolumeDialog(bookId)); })};
}

QList<QvPopupItem> volumeMenuItems(BookLogic *bookLogic, const Volume &volume)
{
    const QString bookId = bookLogic->book.get().id;
    return {
        entry(QStringLiteral("新建章节"), addChapterIn(bookLogic, volume.id)),
        entry(QStringLiteral("新建分卷"),
              [bookId] { unawaited(DialogCollection::showAddVolumeDialog(bookId)); }),
        entry(QStringLiteral("重命名"),
              [volume] { unawaited(DialogCollection::showRenameVolumeDialog(volume)); }),
        entry(QStringLiteral("导出分卷"), [volume] { unawaited(VolumeExport::exportVolume(volume)); }),
        entry(QStringLiteral("详细信息"),
              [volume] { unawaited(DialogCollection::showVolumeDetailsDialog(volume)); }),
        entry(QStringLiteral("删除分卷"),
              [volume] { unawaited(DialogCollection::showDeleteVolumeDialog(volume)); }, true),
    };
}

QList<QvPopupItem> articleMenuItems(BookLogic *bookLogic, const Article &article)
{
    const QString label = ArticleHelper::getTypeStr(article.type);
    const QPointer<BookLogic> logic(bookLogic);
    QList<QvPopupItem> items{
        entry(QStringLiteral("新建章节"), addChapterIn(bookLogic, article.volumeId)),
        entry(QStringLiteral("新建分卷"),
              [bookId = article.bookId] {
                  unawaited(DialogCollection::showAddVolumeDialog(bookId));
              },
              false, true),
        entry(QStringLiteral("在新标签页打开"),
              [logic, article] {
                  if (logic)
                      logic->openTabPage(article, false);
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
        [article] {
            unawaited(FileDialogUtils::saveTxtFileToPickDir(article.name, article.text));
        },
        false, true));
    items.append(entry(
        QStringLiteral("删除") + label,
        [article] { unawaited(DialogCollection::showDeleteArticleDialog(article)); }, true));
    return items;
}

void showCatalogMenu(QWidget *host, QPoint globalPosition, BookLogic *bookLogic, bool isRelate)
{
    if (bookLogic)
        showAt(host, globalPosition, catalogMenuItems(bookLogic, isRelate));
}

void showVolumeMenu(QWidget *host, QPoint globalPosition, BookLogic *bookLogic,
                    const Volume &volume)
{
    if (bookLogic)
        showAt(host, globalPosition, volumeMenuItems(bookLogic, volume));
}

void showArticleMenu(QWidget *host, QPoint globalPosition, BookLogic *bookLogic,
                     const Article &article)
{
    if (bookLogic)
        showAt(host, globalPosition, articleMenuItems(bookLogic, article));
}

} // namespace CatalogMenus
