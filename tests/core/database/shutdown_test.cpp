// The end of the store's life: nothing issued is lost, neither a job nor what its awaiting
// operation does after it (events, the sync flag, the next job it issues).
#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/tb_article/article.h"
#include "core/database/tb_article/article_helper.h"
#include "core/utils/async_utils.h"
#include "db_fixture.h"

#include <chrono>
#include <thread>

namespace {
class StoreShutdownTest : public DbFixture
{
protected:
    QString insertChapter()
    {
        const auto article =
            await(ArticleHelper::insert(QStringLiteral("chapter"), QStringLiteral("第一章"),
                                        QStringLiteral("b1"), QStringLiteral("v1"), false));
        EXPECT_TRUE(article.has_value());
        clearEvents();
        SyncNeed::isNeedSync().set(false);
        return article ? article->id : QString();
    }

    // Fifty saves queued behind a job that holds the store thread.
    void queueSavesBehindASlowJob(const QString &id)
    {
        unawaited(AppDb::run(
            [](DbConnection &) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }));
        for (int i = 1; i <= 50; ++i)
            unawaited(ArticleHelper::updateText(id, QStringLiteral("第%1稿").arg(i)));
    }

    std::optional<Article> reopenAndRead(const QString &id)
    {
        await(AppDb::initAt(path));
        return await(ArticleHelper::queryById(id));
    }
};
} // namespace

TEST_F(StoreShutdownTest, ShutdownRunsEveryQueuedJobAndItsContinuation)
{
    const QString id = insertChapter();
    queueSavesBehindASlowJob(id);
    AppDb::shutdown();

    // The continuations ran on the way out: 50 events, the flag raised.
    EXPECT_EQ(eventsOf<EventArticleUpdate>().size(), 50u);
    EXPECT_TRUE(SyncNeed::isNeedSync().get());
    const auto stored = reopenAndRead(id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->text, QStringLiteral("第50稿"));
}

TEST_F(StoreShutdownTest, BarrierWaitsForJobsThatContinuationsIssue)
{
    QStringList order;
    unawaitedCall([&]() -> QCoro::Task<> {
        co_await AppDb::run(
            [](DbConnection &) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
        order << QStringLiteral("first continuation");
        // A second job issued from the continuation: the barrier covers it as well.
        co_await AppDb::run([](DbConnection &) {});
        order << QStringLiteral("second continuation");
    });
    await(AppDb::barrier());
    order << QStringLiteral("barrier");
    EXPECT_EQ(order,
              QStringList({QStringLiteral("first continuation"),
                           QStringLiteral("second continuation"), QStringLiteral("barrier")}));
    // Nothing in flight: the barrier completes at once.
    await(AppDb::barrier());
}
