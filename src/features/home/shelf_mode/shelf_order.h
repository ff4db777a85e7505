#pragma once

#include "core/database/shelf_helper.h"

#include <QList>
#include <QString>

// The rules of reordering the shelf by hand, free of widgets.
namespace ShelfOrder {

QString idOf(const ShelfItem &item);
inline bool isBook(const ShelfItem &item)
{
    return std::holds_alternative<Book>(item);
}
inline bool isGroup(const ShelfItem &item)
{
    return std::holds_alternative<Group>(item);
}

// Moves the dragged item to the target's place: the first item with the dragged id is taken
// out and put in at the index the target had before the change. In A B C D, A onto C gives
// B C A D and D onto B gives A D B C. Nothing happens when the dragged id is not in the list.
void moveItem(QList<ShelfItem> &list, const QString &draggedId, const QString &targetId);

// Whether entering an item's area reorders live: everywhere except a book over a group (that
// book is meant to go into the group).
bool reordersOnEnter(const ShelfItem &dragged, const ShelfItem &target);

// What the end of a drag stores.
struct DropDecision
{
    enum class Kind { StoreOrder, MoveToGroup };
    Kind kind = Kind::StoreOrder;
    QString groupId;
    QString groupName;
};
// A book released over a group goes into it; everything else stores the order reached.
DropDecision decideDrop(const std::optional<ShelfItem> &dragged,
                        const std::optional<ShelfItem> &target);

// The sort page's rule: the row at oldIndex dropped at newIndex, counted in the list before the
// removal, goes to newIndex - 1 when it moved down, else to newIndex.
template <typename T> void reorder(QList<T> &list, int oldIndex, int newIndex)
{
    if (oldIndex < 0 || oldIndex >= list.size())
        return;
    const int to = oldIndex < newIndex ? newIndex - 1 : newIndex;
    T item = list.takeAt(oldIndex);
    list.insert(qBound(0, to, int(list.size())), std::move(item));
}

} // namespace ShelfOrder
