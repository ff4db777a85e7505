#include "features/book/catalog/catalog_drag_rules.h"

#include <algorithm>

namespace CatalogDragRules {

namespace {
constexpr int insideVolumeIndent = 32;

QString volumeOf(const QvNode &node)
{
    const SimpleArticle *article = node.article();
    return article ? article->volumeId : QString();
}

Edge byDirection(int i, int j)
{
    if (j < i)
        return Edge::top;
    if (i < j)
        return Edge::bottom;
    return Edge::none;
}
} // namespace

RowLook rowLook(const QvNode &row, const std::optional<QvNode> &dragged,
                const std::optional<QvNode> &target, int i, int j)
{
    if (!dragged)
        return {};
    if (row.id == dragged->id)
        return {0.3};
    if (dragged->isFolder && !row.isFolder)
        return {0.6};
    if (!target || row.id != target->id)
        return {};
    if (dragged->isFolder)
        return row.isFolder ? RowLook{1.0, false, byDirection(i, j), 0} : RowLook{};
    if (row.isFolder) {
        if (row.isExpanded && !row.children.isEmpty())
            return {1.0, false, Edge::bottom, insideVolumeIndent};
        return {1.0, true};
    }
    const int start = volumeOf(row).isEmpty() ? 0 : insideVolumeIndent;
    if (volumeOf(row) == volumeOf(*dragged))
        return {1.0, false, byDirection(i, j), start};
    return {1.0, false, Edge::bottom, start};
}

QStringList volumeOrderAfterDrop(QStringList ids, const QString &dragged, const QString &target)
{
    const int from = int(ids.indexOf(dragged));
    const int to = int(ids.indexOf(target));
    if (from < 0 || to < 0 || from == to)
        return ids;
    ids.removeAt(from);
    ids.insert(std::min(to, int(ids.size())), dragged);
    return ids;
}

std::optional<QStringList> articleOrderAfterDrop(QStringList ids, const QString &dragged,
                                                 const QString &target, bool fromOtherVolume)
{
    const int from = int(ids.indexOf(dragged));
    const int to = int(ids.indexOf(target));
    if (from < 0 || to < 0)
        return std::nullopt;
    if (from == to)
        return ids;
    ids.removeAt(from);
    ids.insert(std::min(fromOtherVolume ? to + 1 : to, int(ids.size())), dragged);
    return ids;
}

DropPlan dropPlan(const QvNode &dragged, const QvNode &target)
{
    if (dragged.id == target.id)
        return {};
    if (dragged.volume())
        return target.volume() ? DropPlan{DropAction::reorderVolumes} : DropPlan{};
    const SimpleArticle *article = dragged.article();
    if (!article)
        return {};
    if (target.volume())
        return {DropAction::moveIntoVolume, target.isExpanded && !target.children.isEmpty()};
    if (const SimpleArticle *other = target.article())
        return {DropAction::reorderArticles, false, article->volumeId != other->volumeId};
    return {};
}

} // namespace CatalogDragRules
