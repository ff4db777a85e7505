#pragma once

#include "core/database/tb_book/qv_node.h"
#include "features/book/catalog/catalog_scene.h"

#include <QStyledItemDelegate>
#include <functional>
#include <optional>

class GroupList;

// Paints a catalog row: a volume (arrow, folder, name, "n章") or an article (file, name, "n字"),
// the current row's highlight and the drag indicators.
class CatalogRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    CatalogRowDelegate(GroupList *list, CatalogScene scene);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Draws one row into rect; shared with the drag image.
    static void paintRow(QPainter *painter, const QRect &rect, const QvNode &node,
                         const QWidget *themeSource, CatalogScene scene, bool highlighted,
                         bool hovered);

    // "n章" for a volume (its chapters), "n字" for an article (by the words-only setting).
    static QString countText(const QvNode &node);
    // The row of the editor's current tab, or of the chapter the reader shows.
    bool isCurrentRow(const QvNode &node) const;

private:
    GroupList *m_list;
    CatalogScene m_scene;
};
