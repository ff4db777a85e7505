#pragma once

#include "core/database/tb_book/qv_node.h"

#include <QObject>
#include <optional>

// The drag in progress among the catalog's lists: the dragged row and the row under the
// pointer. Shared by every list, so a drag can cross from one list's rows to another's.
class CatalogDragState final : public QObject
{
    Q_OBJECT
public:
    static CatalogDragState &instance();

    const std::optional<QvNode> &dragNode() const { return m_dragNode; }
    const std::optional<QvNode> &targetNode() const { return m_targetNode; }
    void start(const QvNode &node);
    void setTarget(const std::optional<QvNode> &node);
    void end();

Q_SIGNALS:
    void changed();

private:
    std::optional<QvNode> m_dragNode;
    std::optional<QvNode> m_targetNode;
};
