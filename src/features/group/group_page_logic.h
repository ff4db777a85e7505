#pragma once

#include "core/database/events.h"
#include "core/database/shelf_helper.h"
#include "core/event/event_bus.h"
#include "core/utils/observable.h"

#include <QAbstractScrollArea>
#include <QCoroTask>
#include <QObject>
#include <QPointer>

// The state of an open group page: the group, its books in their order, and the reloads by
// its own event table (no reload on sync, volume or article events).
class GroupPageLogic final : public QObject
{
    Q_OBJECT
public:
    // What each library event the page follows does to the group groupId.
    enum class Reaction { None, Reload, ReloadAndScroll };
    // A book added into this group lands at the end of its grid.
    static Reaction reactionTo(const EventBookAdd &event, const QString &groupId);
    static Reaction reactionTo(const EventShelfSort &, const QString &) { return Reaction::Reload; }
    static Reaction reactionTo(const EventGroupUpdate &, const QString &)
    {
        return Reaction::Reload;
    }
    static Reaction reactionTo(const EventGroupDelete &, const QString &)
    {
        return Reaction::Reload;
    }
    static Reaction reactionTo(const EventBookUpdate &, const QString &)
    {
        return Reaction::Reload;
    }
    static Reaction reactionTo(const EventBookDelete &, const QString &)
    {
        return Reaction::Reload;
    }

    explicit GroupPageLogic(Group group, QObject *parent = nullptr);

    Observable<Group> group;
    // The group's books (as shelf items, so the grid and the drag share the shelf's rules).
    Observable<QList<ShelfItem>> books;
    QPointer<QAbstractScrollArea> scrollController;

    // Re-reads the group (keeping the last known one when it is gone) and its books.
    QCoro::Task<> refresh();
    void react(Reaction reaction);
    // A book released on the backdrop: it leaves the grid at once and the group in the store.
    QCoro::Task<> moveOut(Book book);

private:
    EventSubscription m_subscription;
    quint64 m_generation = 0;
};
