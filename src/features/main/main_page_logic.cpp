#include "features/main/main_page_logic.h"

#include "core/config/app_config_utils.h"
#include "core/config/app_update_utils.h"
#include "core/database/tb_recycle/recycle_helper.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/sync/sync_utils.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/time_utils.h"
#include "features/find/find_page_desktop.h"
#include "features/home/home_page_desktop.h"
#include "features/lock/lock_page.h"
#include "features/lock/lock_utils.h"
#include "features/main/main_pending_page.h"
#include "features/mine/mine_page.h"
#include "features/mine/mine_page_logic.h"
#include "features/recycle/recycle_page_desktop.h"
#include "features/settings/setting_page_desktop.h"
#include "features/user/user_page_desktop.h"

#include <QTimer>
#include <optional>

namespace {
std::optional<MainPageLogic::StartupTasks> &taskOverride()
{
    static std::optional<MainPageLogic::StartupTasks> tasks;
    return tasks;
}

// A failure in one task must not stop the ones after it.
void runGuarded(const std::function<void()> &task)
{
    if (!task)
        return;
    unawaitedCall([task]() -> QCoro::Task<> {
        task();
        co_return;
    });
}
} // namespace

MainPageLogic::MainPageLogic() = default;

MainPageLogic::~MainPageLogic()
{
    for (const QPointer<QWidget> &page : m_pages) {
        if (page && !page->parent())
            delete page.data();
    }
    delete m_minePage.data();
}

MinePage *MainPageLogic::minePage()
{
    if (!m_minePage)
        m_minePage = new MinePage;
    return m_minePage;
}

QWidget *MainPageLogic::desktopPage(int index)
{
    Q_ASSERT(index >= 0 && index < kPageCount);
    QPointer<QWidget> &page = m_pages.at(static_cast<std::size_t>(index));
    if (page)
        return page;
    switch (index) {
    case kHome:
        page = new HomePageDesktop;
        break;
    case kFind:
        page = new FindPageDesktop;
        break;
    case kRecycle:
        page = new RecyclePageDesktop;
        break;
    case kUser:
        page = new UserPageDesktop;
        break;
    case kSetting:
        page = new SettingPageDesktop;
        break;
    default:
        page = new MainPendingPage(desktopPageTitles().value(index));
    }
    return page;
}

QWidget *MainPageLogic::builtDesktopPage(int index) const
{
    return index >= 0 && index < kPageCount ? m_pages.at(static_cast<std::size_t>(index)).data()
                                            : nullptr;
}

const QStringList &MainPageLogic::desktopPageTitles()
{
    if (m_titles.isEmpty()) {
        m_titles = {QStringLiteral("首页"), QStringLiteral("发现"), QStringLiteral("回收站"),
                    QStringLiteral("用户信息"), QStringLiteral("设置")};
    }
    return m_titles;
}

QCoro::Task<> MainPageLogic::jumpToPage(int index)
{
    if (pageController.view())
        pageController.jumpToPage(index);
    else
        onPageChanged(index);
    co_return;
}

void MainPageLogic::onPageChanged(int index)
{
    currentIndex.set(index);
    // The hidden phone "mine" page shares index 2 with the recycle page: it refreshes the
    // signed-in user and its counts whenever that page shows.
    if (index == kRecycle)
        minePage()->logic()->onShow();
}

MainPageLogic::StartupTasks MainPageLogic::defaultStartupTasks()
{
    StartupTasks tasks;
    // The automatic backup has no desktop form.
    tasks.autoBackup = [] {
    };
    tasks.recordToday = [] {
        unawaited(StatHelper::recordToday(0, 0, 0, 0));
    };
    tasks.deleteExpiredRecycle = [] {
        unawaited(RecycleHelper::deleteExpired());
    };
    tasks.syncInit = [] {
        SyncUtils::init();
    };
    tasks.lockCheck = [] {
        if (LockUtils::isOpenLock())
            LockPage::start();
    };
    tasks.checkClock = [] {
        unawaited(TimeUtils::checkSyncTimeException());
    };
    tasks.requestConfig = [] {
        unawaited(AppConfigUtils::request(QStringLiteral("launch")));
    };
    tasks.checkUpdate = [] {
        unawaited(AppUpdateUtils::check(false));
    };
    return tasks;
}

void MainPageLogic::setStartupTasksForTest(std::optional<StartupTasks> tasks)
{
    taskOverride() = std::move(tasks);
}

void MainPageLogic::onInit()
{
    // None of the tasks draws anything, and the service requests among them would load the
    // network and TLS libraries before the first frame.
    QTimer::singleShot(kStartupTasksLatestMs, this, [this] { runStartupTasks(); });
}

void MainPageLogic::afterFirstFrame()
{
    runStartupTasks();
}

void MainPageLogic::runStartupTasks()
{
    if (m_startupTasksStarted)
        return;
    m_startupTasksStarted = true;
    const StartupTasks tasks = taskOverride().value_or(defaultStartupTasks());
    runGuarded(tasks.autoBackup);
    runGuarded(tasks.recordToday);
    runGuarded(tasks.deleteExpiredRecycle);
    runGuarded(tasks.syncInit);
    // After the current step of the event loop.
    QTimer::singleShot(0, this, [lock = tasks.lockCheck] { runGuarded(lock); });
    runGuarded(tasks.checkClock);
    runGuarded(tasks.requestConfig);
    runGuarded(tasks.checkUpdate);
}

void MainPageLogic::onClose()
{
    // The page controller is a plain member: it goes with the logic.
}
