#include "features/home/shelf_mode/shelf_order.h"

QString ShelfOrder::idOf(const ShelfItem &item)
{
    return std::visit([](const auto &value) { return value.id; }, item);
}

void ShelfOrder::moveItem(QList<ShelfItem> &list, const QString &draggedId, const QString &targetId)
{
    auto byId = [](const QString &id) {
        return [&id](const ShelfItem &item) {
            return idOf(item) == id;
        };
    };
    const auto dragged = std::find_if(list.begin(), list.end(), byId(draggedId));
    if (dragged == list.end())
        return;
    const auto target = std::find_if(list.begin(), list.end(), byId(targetId));
    if (target == list.end())
        return;
    const qsizetype to = target - list.begin();
    ShelfItem item = std::move(*dragged);
    list.erase(dragged);
    list.insert(qMin(to, list.size()), std::move(item));
}

bool ShelfOrder::reordersOnEnter(const ShelfItem &dragged, const ShelfItem &target)
{
    return !(isBook(dragged) && isGroup(target));
}

ShelfOrder::DropDecision ShelfOrder::decideDrop(const std::optional<ShelfItem> &dragged,
                                                const std::optional<ShelfItem> &target)
{
    if (dragged && target && isBook(*dragged) && isGroup(*target)) {
        const Group &group = std::get<Group>(*target);
        return {DropDecision::Kind::MoveToGroup, group.id, group.name};
    }
    return {};
}
