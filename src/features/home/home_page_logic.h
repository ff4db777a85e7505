#pragma once

#include "core/database/shelf_helper.h"
#include "core/event/event_bus.h"
#include "core/utils/observable.h"

#include <QAbstractScrollArea>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <any>

// The shelf page's controller: the shelf list, kept current by the library events, and the
// scroll controller of whichever shelf view shows it.
class HomePageLogic final : public QObject
{
    Q_OBJECT
public:
    static inline const QString refreshKey = QStringLiteral("homeRefreshList");
    static constexpr qint64 kArticleDebounceMs = 2000;

    // What an event on the bus does to the shelf.
    enum class Reaction { None, Reload, ReloadAndScroll, DebouncedReload };
    static Reaction reactionTo(const std::any &event);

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
    void onEvent(const std::any &event);

private:
    QCoro::Task<> reloadThenScroll();

    EventSubscription m_subscription;
    quint64 m_generation = 0;
    bool m_reloadAfterDrag = false;
};
