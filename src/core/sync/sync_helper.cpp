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
    co_return co_await AppDb::run([](DbConnection &db) { return checkDbNeedPush(db); });
}
