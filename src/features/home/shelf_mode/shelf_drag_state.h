#pragma once

#include "core/database/shelf_helper.h"
#include "core/utils/observable.h"

#include <optional>

// The one shelf drag of the application, shared by the shelf's grid and a group page's grid.
namespace ShelfDragState {
// The item being dragged; empty while no drag runs.
Observable<std::optional<ShelfItem>> &dragItem();
// The item whose area the pointer is over, empty over none.
Observable<std::optional<ShelfItem>> &targetItem();
// True while a dragged item is over the backdrop around an open group page.
Observable<bool> &isOutGroupPage();
// Clears all three (the end of every drag).
void reset();
inline bool isDragging()
{
    return dragItem().get().has_value();
}
} // namespace ShelfDragState
