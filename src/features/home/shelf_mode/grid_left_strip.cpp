#include "features/home/shelf_mode/grid_left_strip.h"

#include "features/home/shelf_mode/grid_shelf_item.h"
#include "features/home/shelf_mode/shelf_order.h"

GridLeftStrip::GridLeftStrip(GridShelfItem *group)
    : QWidget(group)
    , m_group(group)
{
    setObjectName(ShelfOrder::idOf(group->item()) + QStringLiteral("_left"));
    setGeometry(0, 0, kWidth, kHeight);
    // Presses go on to the cell (it is the drag source and opens the group).
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    raise();
}

bool GridLeftStrip::dragEnter(const std::any &data)
{
    const auto *dragged = std::any_cast<ShelfItem>(&data);
    if (dragged && m_group->list()) {
        const QString draggedId = ShelfOrder::idOf(*dragged);
        const QString targetId = ShelfOrder::idOf(m_group->item());
        m_group->list()->update(
            [&](QList<ShelfItem> &items) { ShelfOrder::moveItem(items, draggedId, targetId); });
    }
    return true;
}
