#pragma once

#include "core/utils/controller_registry.h"
#include "core/utils/observable.h"
#include "widgets/qv_page_view.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <array>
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
    static constexpr int kPageCount = 5;

    MainPageLogic();
    ~MainPageLogic() override;

    Observable<int> currentIndex{0};
    PreloadPageController pageController{0, true};

    // The page view at index (kHome ... kSetting), built on first use; the logic keeps each for
    // its whole life so the shown page survives rebuilds of the window.
    QWidget *desktopPage(int index);
    // The page view at index when it was built, else null.
    QWidget *builtDesktopPage(int index) const;
    const QStringList &desktopPageTitles();

    // The phone-layout mine page with its own controller, made on first use (the main window
    // asks for it right after its first frame) and never shown in the desktop window; it is told
    // each time the recycle page (its index) shows.
    MinePage *minePage();

    QCoro::Task<> jumpToPage(int index);
    void onPageChanged(int index);

    // Starts the start-up tasks; the main window calls it after its first frame.
    void afterFirstFrame();

    void onInit() override;
    void onClose() override;

    // The start-up tasks, in their order; each is started and none is awaited, once per
    // controller, after the main window's first frame (or kStartupTasksLatestMs after the
    // controller was registered, should no frame come by then). Replaceable so the order can
    // be observed.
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
    static constexpr int kStartupTasksLatestMs = 1000;
    static StartupTasks defaultStartupTasks();
    static void setStartupTasksForTest(std::optional<StartupTasks> tasks);

private:
    void runStartupTasks();

    std::array<QPointer<QWidget>, kPageCount> m_pages;
    bool m_startupTasksStarted = false;
    QPointer<MinePage> m_minePage;
    QStringList m_titles;
};
