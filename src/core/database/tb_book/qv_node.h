#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_volume/volume.h"
#include "core/utils/observable.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <memory>
#include <variant>

// What a catalog row shows: the volume of a folder or the chapter (or note) of a leaf.
using QvNodeData = std::variant<Volume, SimpleArticle>;

// A node of a book's catalog tree. Nodes are immutable values; copies share their data, which
// the open book replaces in place when an article changes, so every copy shows the change.
// The data observable lives on the thread that built the node (the UI thread).
struct QvNode
{
    QString id;
    bool isFolder = false;
    // A folder shows its children; always false for a leaf.
    bool isExpanded = false;
    std::shared_ptr<Observable<QvNodeData>> data;
    // The chapters of a volume, in chapter order; empty for a leaf.
    QList<QvNode> children;

    static QvNode folder(const Volume &volume, bool expanded, QList<QvNode> children)
    {
        return {volume.id, true, expanded, std::make_shared<Observable<QvNodeData>>(volume),
                std::move(children)};
    }
    static QvNode leaf(const SimpleArticle &article)
    {
        return {article.id, false, false, std::make_shared<Observable<QvNodeData>>(article), {}};
    }

    // The same node (same id, data and children) with the folder opened or closed.
    QvNode withExpanded(bool expanded) const
    {
        QvNode copy = *this;
        copy.isExpanded = isFolder && expanded;
        return copy;
    }

    const Volume *volume() const { return std::get_if<Volume>(&data->get()); }
    const SimpleArticle *article() const { return std::get_if<SimpleArticle>(&data->get()); }
};

// The rows a catalog list shows, top to bottom. In stored order each node is followed by its
// children when it is open. Reversed, the folders come from last to first with their children
// reversed, then the top-level leaves from last to first, so the chapters without volume stay
// below every volume either way.
inline QList<QvNode> flattenNodes(const QList<QvNode> &nodes, bool reverse)
{
    QList<QvNode> rows;
    if (!reverse) {
        for (const QvNode &node : nodes) {
            rows.append(node);
            if (node.isExpanded)
                rows.append(node.children);
        }
        return rows;
    }
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it) {
        if (!it->isFolder)
            continue;
        QvNode folder = *it;
        std::reverse(folder.children.begin(), folder.children.end());
        rows.append(folder);
        if (folder.isExpanded)
            rows.append(folder.children);
    }
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it) {
        if (!it->isFolder)
            rows.append(*it);
    }
    return rows;
}
