#pragma once

#include "core/database/shelf_helper.h"
#include "core/event/event_bus.h"
#include "core/utils/observable.h"

#include <QAbstractScrollArea>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <any>

// The state of an open group page: the group, its books in their order, and the reloads by
// its own event table (no reload on sync, volume or article events).
class GroupPageLogic final : public QObject
{
    Q_OBJECT
public:
    enum class Reaction { None, Reload, ReloadAndScroll };
    static Reaction reactionTo(const std::any &event, const QString &groupId);

    explicit GroupPageLogic(Group group, QObject *parent = nullptr);

    Observable<Group> group;
    // The group's books (as shelf items, so the grid and the drag share the shelf's rules).
    Observable<QList<ShelfItem>> books;
    QPointer<QAbstractScrollArea> scrollController;

    // Re-reads the group (keeping the last known one when it is gone) and its books.
    QCoro::Task<> refresh();
    void onEvent(const std::any &event);
    // A book released on the backdrop: it leaves the grid at once and the group in the store.
    QCoro::Task<> moveOut(Book book);

private:
    EventSubscription m_subscription;
    quint64 m_generation = 0;
};
