#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_volume/volume.h"
#include "core/utils/observable.h"

#include <QHash>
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

// Hands a re-read catalog the data of the nodes it already shows: a node whose id and kind are
// still there keeps its observable, set to the stored value (its watchers hear of it only when
// the value changed). An unchanged re-read then makes no new observables and redraws nothing,
// and the list the catalog shows need not be replaced at all (see sameNodes).
class QvNodeDataPool
{
public:
    explicit QvNodeDataPool(const QList<QvNode> &held)
    {
        m_data.reserve(held.size());
        for (const QvNode &node : held) {
            m_data.insert(node.id, node.data);
            for (const QvNode &child : node.children)
                m_data.insert(child.id, child.data);
        }
    }

    QvNode folder(const Volume &volume, bool expanded, QList<QvNode> children)
    {
        return {volume.id, true, expanded, take(volume.id, volume), std::move(children)};
    }
    QvNode leaf(const SimpleArticle &article)
    {
        return {article.id, false, false, take(article.id, article), {}};
    }

private:
    std::shared_ptr<Observable<QvNodeData>> take(const QString &id, QvNodeData value)
    {
        // Taken out, so an id read twice never shares one observable between two rows.
        std::shared_ptr<Observable<QvNodeData>> data = m_data.take(id);
        if (!data || data->get().index() != value.index())
            return std::make_shared<Observable<QvNodeData>>(std::move(value));
        data->set(std::move(value));
        return data;
    }

    QHash<QString, std::shared_ptr<Observable<QvNodeData>>> m_data;
};

// True when both lists hold the same nodes in the same order, open and closed alike, sharing
// their data: a catalog showing one of them shows the other already.
inline bool sameNodes(const QList<QvNode> &a, const QList<QvNode> &b)
{
    return std::equal(
        a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const QvNode &x, const QvNode &y) {
            return x.id == y.id && x.isFolder == y.isFolder && x.isExpanded == y.isExpanded &&
                   x.data == y.data && sameNodes(x.children, y.children);
        });
}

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
