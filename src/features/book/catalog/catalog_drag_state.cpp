#include "features/book/catalog/catalog_drag_state.h"

CatalogDragState &CatalogDragState::instance()
{
    static CatalogDragState state;
    return state;
}

void CatalogDragState::start(const QvNode &node)
{
    m_dragNode = node;
    m_targetNode.reset();
    Q_EMIT changed();
}

void CatalogDragState::setTarget(const std::optional<QvNode> &node)
{
    const QString before = m_targetNode ? m_targetNode->id : QString();
    const QString after = node ? node->id : QString();
    m_targetNode = node;
    if (before != after)
        Q_EMIT changed();
}

void CatalogDragState::end()
{
    if (!m_dragNode && !m_targetNode)
        return;
    m_dragNode.reset();
    m_targetNode.reset();
    Q_EMIT changed();
}
