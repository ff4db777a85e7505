#include "features/home/home_page_logic.h"

#include "core/database/events.h"
#include "core/utils/async_utils.h"
#include "core/utils/debounce_utils.h"
#include "features/home/shelf_mode/shelf_drag_state.h"
#include "widgets/scroll_utils.h"

#include <QTimer>

HomePageLogic::Reaction HomePageLogic::reactionTo(const EventBookAdd &event)
{
    return event.book.groupId.isEmpty() ? Reaction::ReloadAndScroll : Reaction::Reload;
}

HomePageLogic::HomePageLogic(QObject *parent)
    : QObject(parent)
{
    ShelfDragState::dragItem().watch(this, [this] {
        if (!ShelfDragState::isDragging() && m_reloadAfterDrag) {
            m_reloadAfterDrag = false;
            // On the next turn: the drag's own store write is issued first, and the store
            // runs its jobs in order, so this read sees the order the drag reached.
            QTimer::singleShot(0, this, [this] { unawaited(refreshList()); });
        }
    });
    unawaited(refreshList());
}

HomePageLogic::~HomePageLogic()
{
    cancelEventBus();
}

QCoro::Task<> HomePageLogic::refreshList()
{
    QPointer<HomePageLogic> self(this);
    const quint64 generation = ++m_generation;
    if (ShelfDragState::isDragging()) {
        m_reloadAfterDrag = true;
        co_return;
    }
    QList<ShelfItem> items = co_await ShelfHelper::queryList();
    if (!self || generation != m_generation)
        co_return;
    if (ShelfDragState::isDragging()) {
        m_reloadAfterDrag = true;
        co_return;
    }
    shelfItems.set(std::move(items));
}

QCoro::Task<> HomePageLogic::reloadThenScroll()
{
    QPointer<HomePageLogic> self(this);
    co_await refreshList();
    if (self)
        co_await ScrollUtils::scrollToEnd(scrollController.data());
}

void HomePageLogic::react(Reaction reaction)
{
    switch (reaction) {
    case Reaction::None:
        return;
    case Reaction::Reload:
        unawaited(refreshList());
        return;
    case Reaction::ReloadAndScroll:
        unawaited(reloadThenScroll());
        return;
    case Reaction::DebouncedReload: {
        QPointer<HomePageLogic> self(this);
        DebounceUtils::delay(
            refreshKey,
            [self] {
                if (self)
                    unawaited(self->refreshList());
            },
            kArticleDebounceMs);
        return;
    }
    }
}

void HomePageLogic::setEventBus()
{
    cancelEventBus();
    m_subscription = EventBusUtils::eventBus()
                         .on<EventGroupAdd, EventBookAdd, EventArticleUpdate, EventArticleReplace,
                             EventSyncSuccess, EventShelfSort, EventGroupUpdate, EventGroupDelete,
                             EventBookUpdate, EventBookDelete, EventVolumeAdd, EventVolumeUpdate,
                             EventVolumeDelete, EventArticleAdd, EventArticleDelete>(
                             this, [this](const auto &event) { react(reactionTo(event)); });
}

void HomePageLogic::cancelEventBus()
{
    m_subscription.cancel();
}
