// The exit sequence with the real store: close request, chapter flush, store barrier, window
// destroyed, store shut down; the next start finds everything that was queued.
#include "app/fake_window.h"
#include "core/app/app_utils.h"
#include "core/database/app_db.h"
#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/tb_article/article.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/enums/exit_app_mode.h"
#include "core/event/event_bus.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/app_host.h"
#include "core/utils/async_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/time_utils.h"
#include "support/test_utils.h"

#include <QCoroTimer>
#include <QTimer>
#include <any>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {
struct AtDestroy
{
    int events = -1;
    bool needSync = false;
    QString text;
};
} // namespace

TEST(ExitTest, ACloseRightAfterQueuedSavesKeepsEverySaveItsEventsAndTheMarker)
{
    await(PathUtils::init());
    await(KvStore::init());
    await(AppDb::init());
    SettingUtils::exitAppMode().setValue(ExitAppMode::exit);
    FakeWindowControl control;
    FakeShell shell;
    AppUtils::resetClosing();

    const auto inserted =
        await(ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("第一章"),
                                    QStringLiteral("b1"), QStringLiteral("v1"), false));
    ASSERT_TRUE(inserted.has_value());
    const QString id = inserted->id;
    // As after a sync: no pending marker yet.
    await(AppDb::run([id](DbConnection &db) {
        db.prepare("UPDATE tb_article SET sync = '' WHERE id = ?1").bindAll(id).exec();
    }));
    QObject owner;
    int events = 0;
    const EventSubscription subscription = EventBusUtils::eventBus().on<EventArticleUpdate>(
        &owner, [&](const EventArticleUpdate &) { ++events; });
    TestUtils::drainEvents();
    SyncNeed::isNeedSync().set(false);

    // The chapter flush runs first and may itself queue saves.
    QStringList steps;
    AppHost::setChapterFlush([&]() -> QCoro::Task<bool> {
        steps << QStringLiteral("flush");
        unawaited(ArticleHelper::updateText(id, QStringLiteral("第51稿")));
        co_return true;
    });
    AtDestroy atDestroy;
    control.onDestroy = [&] {
        steps << QStringLiteral("destroy");
        atDestroy.needSync = SyncNeed::isNeedSync().get();
        // What the screens heard before they went.
        TestUtils::drainEvents();
        atDestroy.events = events;
    };

    unawaited(AppDb::run(
        [](DbConnection &) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }));
    for (int i = 1; i <= 50; ++i)
        unawaited(ArticleHelper::updateText(id, QStringLiteral("第%1稿").arg(i)));
    await(AppUtils::handleWindowClose());
    AppHost::setChapterFlush({});

    EXPECT_EQ(steps, QStringList({QStringLiteral("flush"), QStringLiteral("destroy")}));
    EXPECT_EQ(control.destroys, 1);
    EXPECT_EQ(atDestroy.events, 51);
    EXPECT_TRUE(atDestroy.needSync);
    AppDb::shutdown();
    // The day's running input of the chapter as the last save left it: "第51稿" is three words
    // (a run of digits is one).
    EXPECT_EQ(KvStore::getInt(StatHelper::runningInputKey(TimeUtils::today(), id), -1), 3);

    // The next start.
    await(AppDb::init());
    const auto stored = await(ArticleHelper::queryById(id));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->text, QStringLiteral("第51稿"));
    EXPECT_EQ(stored->sync, QStringLiteral("update"));
    AppDb::shutdown();
}
