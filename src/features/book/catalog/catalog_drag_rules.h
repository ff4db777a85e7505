#pragma once

#include "core/database/tb_book/qv_node.h"

#include <QList>
#include <QString>
#include <optional>

// How a catalog row looks while a row is dragged, and where a dropped row lands. Plain
// functions over nodes and lists, so the rules read as the tables they are.
namespace CatalogDragRules {

enum class Edge { none, top, bottom };

struct RowLook
{
    double opacity = 1.0;
    bool hover = false;
    Edge line = Edge::none;
    // Where the indicator line starts from the left (0 or 32 px).
    int lineStart = 0;
    bool operator==(const RowLook &) const = default;
};

// row: the row to draw; i, j: positions among the shown rows of the dragged row and of the
// target row. Without a drag every row is drawn normally.
RowLook rowLook(const QvNode &row, const std::optional<QvNode> &dragged,
                const std::optional<QvNode> &target, int i, int j);

// A volume dropped on a volume: ids in stored order after the move (dragged taken out, put at
// the target's index found before the removal). Unchanged when either is missing.
QStringList volumeOrderAfterDrop(QStringList ids, const QString &dragged, const QString &target);

// An article dropped on an article: the ids of the target's volume after the move; insert at
// the target's index (+1 when the dragged one came from another volume), found before the
// removal. None when either is missing from the list (the order stays).
std::optional<QStringList> articleOrderAfterDrop(QStringList ids, const QString &dragged,
                                                 const QString &target, bool fromOtherVolume);

// What dropping one row on another does.
enum class DropAction { none, reorderVolumes, moveIntoVolume, reorderArticles };
struct DropPlan
{
    DropAction action = DropAction::none;
    // moveIntoVolume: at the volume's top (it is open and shows chapters), else at its end.
    bool isFirst = false;
    // reorderArticles: the dragged article first moves into the target's volume.
    bool fromOtherVolume = false;
    bool operator==(const DropPlan &) const = default;
};
// A volume reorders only among volumes; an article moves into a volume or next to an article.
DropPlan dropPlan(const QvNode &dragged, const QvNode &target);

} // namespace CatalogDragRules
