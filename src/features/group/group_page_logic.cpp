#include "features/group/group_page_logic.h"

#include "core/database/events.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_group/group_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "features/home/shelf_mode/shelf_drag_state.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "widgets/scroll_utils.h"

GroupPageLogic::Reaction GroupPageLogic::reactionTo(const EventBookAdd &event,
                                                    const QString &groupId)
{
    return event.book.groupId == groupId ? Reaction::ReloadAndScroll : Reaction::None;
}

GroupPageLogic::GroupPageLogic(Group group, QObject *parent)
    : QObject(parent)
    , group(std::move(group))
{
    unawaited(refresh());
    m_subscription = EventBusUtils::eventBus()
                         .on<EventBookAdd, EventShelfSort, EventGroupUpdate, EventGroupDelete,
                             EventBookUpdate, EventBookDelete>(this, [this](const auto &event) {
                             react(reactionTo(event, this->group.get().id));
                         });
}

QCoro::Task<> GroupPageLogic::refresh()
{
    QPointer<GroupPageLogic> self(this);
    const quint64 generation = ++m_generation;
    const QString id = group.get().id;
    const std::optional<Group> fresh = co_await GroupHelper::queryById(id);
    const QList<Book> list = co_await BookHelper::queryListByGroupId(id);
    // A newer reload, or a drag reordering this very list, wins over this one.
    if (!self || generation != m_generation || ShelfDragState::isDragging())
        co_return;
    if (fresh && fresh->sync != SyncMark::del())
        group.set(*fresh);
    QList<ShelfItem> items;
    for (const Book &book : list)
        items.append(book);
    books.set(items);
}

void GroupPageLogic::react(Reaction reaction)
{
    switch (reaction) {
    case Reaction::None:
        return;
    case Reaction::Reload:
        unawaited(refresh());
        return;
    case Reaction::ReloadAndScroll: {
        QPointer<GroupPageLogic> self(this);
        unawaitedCall([self]() -> QCoro::Task<> {
            co_await self->refresh();
            if (self)
                co_await ScrollUtils::scrollToEnd(self->scrollController.data());
        });
        return;
    }
    }
}

QCoro::Task<> GroupPageLogic::moveOut(Book book)
{
    books.update([&book](QList<ShelfItem> &list) {
        list.removeIf([&book](const ShelfItem &item) { return ShelfOrder::idOf(item) == book.id; });
    });
    co_await BookHelper::moveToGroup(book, QString());
    ToastUtils::show(QStringLiteral("移出分组"));
}
