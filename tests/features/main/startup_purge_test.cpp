#include "core/database/db_fixture.h"
#include "core/database/tb_recycle/recycle_helper.h"
#include "features/main/main_page_logic.h"

namespace {
class StartupPurgeTest : public DbFixture
{
};
} // namespace

TEST_F(StartupPurgeTest, TheMainWindowsStartPurgesExpiredBinEntries)
{
    Article article;
    article.name = QStringLiteral("旧章");
    article.type = QStringLiteral("chapter");
    const qint64 now = TimeUtils::now();
    clock.setNow(RecycleHelper::getDeadlineTime() - 1);
    await(RecycleHelper::insert(article, QStringLiteral("长夜")));
    clock.setNow(now);
    article.name = QStringLiteral("新章");
    await(RecycleHelper::insert(article, QStringLiteral("长夜")));

    MainPageLogic::defaultStartupTasks().deleteExpiredRecycle();
    // The purge runs without being awaited: one more empty job comes after it.
    db([](DbConnection &) {});
    TestUtils::drainEvents();
    db([](DbConnection &) {});
    const QStringList left =
        db([](DbConnection &c) { return c.queryColumn("SELECT name FROM tb_recycle"); });
    EXPECT_EQ(left, QStringList{QStringLiteral("新章")});
}
