#include "features/home/shelf_mode/shelf_drag_state.h"

Observable<std::optional<ShelfItem>> &ShelfDragState::dragItem()
{
    static Observable<std::optional<ShelfItem>> value;
    return value;
}

Observable<std::optional<ShelfItem>> &ShelfDragState::targetItem()
{
    static Observable<std::optional<ShelfItem>> value;
    return value;
}

Observable<bool> &ShelfDragState::isOutGroupPage()
{
    static Observable<bool> value(false);
    return value;
}

void ShelfDragState::reset()
{
    dragItem().set(std::nullopt);
    targetItem().set(std::nullopt);
    isOutGroupPage().set(false);
}
