#pragma once

#include "core/event/event_bus.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QObject>
#include <functional>

// The controller of the phone-layout "mine" page: the library's three counts, kept current by
// the page's showing and by every successful sync. Made with its page and not registered.
class MinePageLogic final : public QObject
{
    Q_OBJECT
public:
    explicit MinePageLogic(QObject *parent = nullptr);
    ~MinePageLogic() override;

    Observable<qint64> bookCount{0};
    Observable<qint64> chapterCount{0};
    // Follows the words-only setting, as every word total of the library does.
    Observable<qint64> wordCount{0};

    // Reads the three counts one after another.
    QCoro::Task<> initStat();
    // The page shows: refreshes the signed-in user and re-reads the counts, waiting for neither.
    void onShow();

    // Listens to the bus until cancelled (or the logic goes); a sync that succeeded re-reads
    // the counts, every other event is let pass.
    void setEventBus();
    void cancelEventBus();
    bool isListening() const { return m_subscription.isActive(); }

    // The user row: the user page when someone is signed in, else the login dialog.
    static void openUser();
    // How the user page is opened: the phone-layout user page unless a test counts the calls.
    static void setUserPageStarter(std::function<void()> start);

private:
    EventSubscription m_subscription;
};
