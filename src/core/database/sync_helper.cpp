#include "core/database/sync_helper.h"

#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_group/group_dao.h"
#include "core/database/tb_recycle/recycle_dao.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/database/tb_volume/volume_dao.h"

namespace {
// Whether any group, book, volume, article or recycle row is pending, or at least statLimit
// statistics rows.
bool anyPending(DbConnection &db, int statLimit)
{
    return AppDb::groupDao().needPush(db, 1) || AppDb::bookDao().needPush(db, 1) ||
           AppDb::volumeDao().needPush(db, 1) || AppDb::articleDao().needPush(db, 1) ||
           AppDb::recycleDao().needPush(db, 1) || AppDb::statDao().needPush(db, statLimit);
}

QCoro::Task<bool> anyPending(int statLimit)
{
    auto job = [statLimit](DbConnection &db) {
        return anyPending(db, statLimit);
    };
    const bool pending = co_await AppDb::run(std::move(job));
    co_return pending;
}
} // namespace

bool SyncHelper::checkDbNeedPush(DbConnection &db)
{
    return anyPending(db, 2);
}

QCoro::Task<bool> SyncHelper::checkDbNeedPush()
{
    return anyPending(2);
}

bool SyncHelper::hasPendingRows(DbConnection &db)
{
    return anyPending(db, 1);
}

QCoro::Task<bool> SyncHelper::hasPendingRows()
{
    return anyPending(1);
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
    // An "add" for an id stored here fails its insert, and with it the run: the run's one
    // transaction rolls back, so the local row keeps its own values and its marker.
    if (replyMark == SyncMark::add())
        return ApplyStep::insert;
    if (replyMark == SyncMark::update())
        return inStep ? ApplyStep::overwrite : ApplyStep::skip;
    return ApplyStep::skip;
}
