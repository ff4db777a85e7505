#include "features/mine/mine_page_logic.h"

#include "core/database/events.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/coro_guard.h"
#include "features/login/login_page.h"
#include "features/user/user_page.h"

#include <QDebug>

namespace {
std::function<void()> &userPageStarter()
{
    static std::function<void()> start = &UserPage::start;
    return start;
}
} // namespace

MinePageLogic::MinePageLogic(QObject *parent)
    : QObject(parent)
{}

MinePageLogic::~MinePageLogic()
{
    cancelEventBus();
}

QCoro::Task<> MinePageLogic::initStat()
{
    const CoroGuard alive(this);
    const qint64 books = co_await StatHelper::queryBookCount();
    if (!alive)
        co_return;
    bookCount.set(books);
    const qint64 chapters = co_await StatHelper::queryChapterCount();
    if (!alive)
        co_return;
    chapterCount.set(chapters);
    const qint64 words = co_await StatHelper::queryWordCount();
    if (!alive)
        co_return;
    wordCount.set(words);
}

void MinePageLogic::onShow()
{
    unawaited(UserUtils::refreshUser());
    unawaited(initStat());
}

void MinePageLogic::setEventBus()
{
    cancelEventBus();
    m_subscription = EventBusUtils::eventBus().on<EventSyncSuccess>(
        this, [this](const EventSyncSuccess &) { unawaited(initStat()); });
}

void MinePageLogic::cancelEventBus()
{
    m_subscription.cancel();
}

void MinePageLogic::openUser()
{
    if (!UserUtils::hasLogin()) {
        LoginPage::start();
        return;
    }
    if (const std::function<void()> start = userPageStarter())
        start();
    else
        qWarning() << "MinePageLogic: no user page is installed";
}

void MinePageLogic::setUserPageStarter(std::function<void()> start)
{
    userPageStarter() = std::move(start);
}
