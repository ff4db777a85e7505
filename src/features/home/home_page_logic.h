#pragma once

#include "core/database/events.h"
#include "core/database/shelf_helper.h"
#include "core/event/event_bus.h"
#include "core/utils/observable.h"

#include <QAbstractScrollArea>
#include <QCoroTask>
#include <QObject>
#include <QPointer>

// The shelf page's controller: the shelf list, kept current by the library events, and the
// scroll controller of whichever shelf view shows it.
class HomePageLogic final : public QObject
{
    Q_OBJECT
public:
    static inline const QString refreshKey = QStringLiteral("homeRefreshList");
    static constexpr qint64 kArticleDebounceMs = 2000;

    // What each library event the shelf follows does to it. It follows no sort of volumes or
    // articles and no move between volumes: nothing the shelf shows changes with them.
    enum class Reaction { None, Reload, ReloadAndScroll, DebouncedReload };
    static Reaction reactionTo(const EventGroupAdd &) { return Reaction::ReloadAndScroll; }
    // A book added outside any group lands at the end of the shelf.
    static Reaction reactionTo(const EventBookAdd &event);
    // A whole-book replace changes counts and names as typing does, in one event.
    static Reaction reactionTo(const EventArticleUpdate &) { return Reaction::DebouncedReload; }
    static Reaction reactionTo(const EventArticleReplace &) { return Reaction::DebouncedReload; }
    static Reaction reactionTo(const EventSyncSuccess &) { return Reaction::Reload; }
    static Reaction reactionTo(const EventShelfSort &) { return Reaction::Reload; }
    static Reaction reactionTo(const EventGroupUpdate &) { return Reaction::Reload; }
    static Reaction reactionTo(const EventGroupDelete &) { return Reaction::Reload; }
    static Reaction reactionTo(const EventBookUpdate &) { return Reaction::Reload; }
    static Reaction reactionTo(const EventBookDelete &) { return Reaction::Reload; }
    static Reaction reactionTo(const EventVolumeAdd &) { return Reaction::Reload; }
    static Reaction reactionTo(const EventVolumeUpdate &) { return Reaction::Reload; }
    static Reaction reactionTo(const EventVolumeDelete &) { return Reaction::Reload; }
    static Reaction reactionTo(const EventArticleAdd &) { return Reaction::Reload; }
    static Reaction reactionTo(const EventArticleDelete &) { return Reaction::Reload; }

    // Starts the first load at once.
    explicit HomePageLogic(QObject *parent = nullptr);
    ~HomePageLogic() override;

    Observable<QList<ShelfItem>> shelfItems;
    // The shelf view on screen; set by the view.
    QPointer<QAbstractScrollArea> scrollController;

    // Replaces the list with the shelf as stored. A load that completes after a newer one
    // started is dropped, and so is one that completes while an item is dragged: the drag
    // reorders this very list, so the shelf is read again when the drag ends.
    QCoro::Task<> refreshList();

    void setEventBus();
    void cancelEventBus();
    void react(Reaction reaction);

private:
    QCoro::Task<> reloadThenScroll();

    EventSubscription m_subscription;
    quint64 m_generation = 0;
    bool m_reloadAfterDrag = false;
};
