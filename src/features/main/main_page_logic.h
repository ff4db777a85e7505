#pragma once

#include "core/utils/controller_registry.h"
#include "core/utils/observable.h"
#include "widgets/qv_page_view.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class MinePage;
class QWidget;

// The main window's controller: the page shown and the page views, and on registration the
// application-wide background work of a run.
class MainPageLogic final : public Controller
{
    Q_OBJECT
public:
    static constexpr int kHome = 0;
    static constexpr int kFind = 1;
    static constexpr int kRecycle = 2;
    static constexpr int kUser = 3;
    static constexpr int kSetting = 4;

    MainPageLogic();
    ~MainPageLogic() override;

    Observable<int> currentIndex{0};
    PreloadPageController pageController{0, true};

    // The five page views in page order, built on first use; the logic keeps them for its
    // whole life so the shown page survives rebuilds of the window.
    const QList<QWidget *> &desktopPages();
    const QStringList &desktopPageTitles();

    // The phone-layout mine page with its own controller, made on first use (the main window
    // asks for it right after its first frame) and never shown in the desktop window; it is told
    // each time the recycle page (its index) shows.
    MinePage *minePage();

    QCoro::Task<> jumpToPage(int index);
    void onPageChanged(int index);

    void onInit() override;
    void onClose() override;

    // The start-up tasks, in their order; each is started and none is awaited. Replaceable
    // so the order can be observed.
    struct StartupTasks
    {
        std::function<void()> autoBackup;
        std::function<void()> recordToday;
        std::function<void()> deleteExpiredRecycle;
        std::function<void()> syncInit;
        std::function<void()> lockCheck;
        std::function<void()> checkClock;
        std::function<void()> requestConfig;
        std::function<void()> checkUpdate;
    };
    static StartupTasks defaultStartupTasks();
    static void setStartupTasksForTest(std::optional<StartupTasks> tasks);

private:
    QList<QPointer<QWidget>> m_pageGuards;
    QList<QWidget *> m_pages;
    QPointer<MinePage> m_minePage;
    QStringList m_titles;
};
