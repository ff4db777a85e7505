#include "core/sync/sync_helper.h"

#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_group/group_dao.h"
#include "core/database/tb_recycle/recycle_dao.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/database/tb_volume/volume_dao.h"

bool SyncHelper::checkDbNeedPush(DbConnection &db)
{
    return AppDb::groupDao().needPush(db, 1) || AppDb::bookDao().needPush(db, 1) ||
           AppDb::volumeDao().needPush(db, 1) || AppDb::articleDao().needPush(db, 1) ||
           AppDb::recycleDao().needPush(db, 1) || AppDb::statDao().needPush(db, 2);
}

QCoro::Task<bool> SyncHelper::checkDbNeedPush()
{
    auto job = [](DbConnection &db) { return checkDbNeedPush(db); };
    const bool needed = co_await AppDb::run(std::move(job));
    co_return needed;
}

bool SyncHelper::hasPendingRows(DbConnection &db)
{
    return AppDb::groupDao().needPush(db, 1) || AppDb::bookDao().needPush(db, 1) ||
           AppDb::volumeDao().needPush(db, 1) || AppDb::articleDao().needPush(db, 1) ||
           AppDb::recycleDao().needPush(db, 1) || AppDb::statDao().needPush(db, 1);
}

QCoro::Task<bool> SyncHelper::hasPendingRows()
{
    auto job = [](DbConnection &db) { return hasPendingRows(db); };
    const bool pending = co_await AppDb::run(std::move(job));
    co_return pending;
}

SyncHelper::ApplyStep SyncHelper::applyStep(const QString &replyMark,
                                            const std::optional<QString> &storedMark)
{
    const bool inStep = storedMark && storedMark->isEmpty();
    if (replyMark == SyncMark::del()) {
        // A local tombstone goes for good; a row changed here since the push stays.
        if (inStep || (storedMark && *storedMark == SyncMark::del()))
            return ApplyStep::remove;
        return ApplyStep::skip;
    }
    if (replyMark == SyncMark::add()) {
        if (!storedMark)
            return ApplyStep::insert;
        return inStep ? ApplyStep::overwrite : ApplyStep::skip;
    }
    if (replyMark == SyncMark::update())
        return inStep ? ApplyStep::overwrite : ApplyStep::skip;
    return ApplyStep::skip;
}
