#include "features/book/catalog/catalog_drop.h"

#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "features/book/catalog/catalog_drag_rules.h"
#include "features/book/live_record.h"

namespace {
template <typename T> QStringList idsOf(const QList<T> &records)
{
    QStringList ids;
    ids.reserve(records.size());
    for (const T &record : records)
        ids.append(record.id);
    return ids;
}

template <typename T> QList<T> inOrder(const QList<T> &records, const QStringList &ids)
{
    QList<T> ordered;
    ordered.reserve(records.size());
    for (const QString &id : ids) {
        for (const T &record : records) {
            if (record.id == id) {
                ordered.append(record);
                break;
            }
        }
    }
    return ordered;
}

QCoro::Task<> dropVolumeOnVolume(const Volume &dragged, const Volume &target)
{
    const QList<Volume> volumes = co_await VolumeHelper::queryListByBookId(dragged.bookId);
    const QStringList before = idsOf(volumes);
    const QStringList after = CatalogDragRules::volumeOrderAfterDrop(before, dragged.id, target.id);
    if (after != before)
        (void)co_await VolumeHelper::sort(inOrder(volumes, after));
}

QCoro::Task<> dropArticleOnVolume(const SimpleArticle &dragged, const QString &volumeId,
                                  bool isFirst)
{
    const std::optional<Article> article =
        LiveRecord::live(co_await ArticleHelper::queryById(dragged.id));
    if (!article)
        co_return;
    (void)co_await ArticleHelper::moveToVolume(*article, volumeId, isFirst);
}

QCoro::Task<> dropArticleOnArticle(const SimpleArticle &dragged, const SimpleArticle &target,
                                   bool fromOtherVolume)
{
    if (fromOtherVolume) {
        const std::optional<Article> article =
            LiveRecord::live(co_await ArticleHelper::queryById(dragged.id));
        if (!article)
            co_return;
        (void)co_await ArticleHelper::moveToVolume(*article, target.volumeId);
    }
    const QList<Article> articles =
        co_await ArticleHelper::queryArticles(target.type, target.bookId, target.volumeId);
    const QStringList before = idsOf(articles);
    const std::optional<QStringList> after =
        CatalogDragRules::articleOrderAfterDrop(before, dragged.id, target.id, fromOtherVolume);
    if (after && *after != before)
        (void)co_await ArticleHelper::sort(inOrder(articles, *after));
}
} // namespace

QCoro::Task<> CatalogDrop::drop(QvNode dragged, QvNode target)
{
    using CatalogDragRules::DropAction;
    const CatalogDragRules::DropPlan plan = CatalogDragRules::dropPlan(dragged, target);
    switch (plan.action) {
    case DropAction::none:
        break;
    case DropAction::reorderVolumes:
        co_await dropVolumeOnVolume(*dragged.volume(), *target.volume());
        break;
    case DropAction::moveIntoVolume:
        co_await dropArticleOnVolume(*dragged.article(), target.id, plan.isFirst);
        break;
    case DropAction::reorderArticles:
        co_await dropArticleOnArticle(*dragged.article(), *target.article(), plan.fromOtherVolume);
        break;
    }
}
