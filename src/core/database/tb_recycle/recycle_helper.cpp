#include "core/database/tb_recycle/recycle_helper.h"

#include "core/database/app_db.h"
#include "core/database/tb_recycle/recycle_dao.h"
#include "core/utils/id_utils.h"

void RecycleHelper::insert(DbConnection &db, const Article &article, const QString &bookName,
                           qint64 now)
{
    Recycle entry;
    entry.id = IdUtils::createUUID();
    entry.sync = SyncMark::add();
    entry.createTime = now;
    entry.updateTime = now;
    entry.name = article.name;
    entry.text = article.text;
    entry.type = article.type;
    entry.bookName = bookName;
    entry.wordsNumText = article.wordsNumText;
    entry.wordsNumAll = article.wordsNumAll;
    AppDb::recycleDao().insert(db, entry);
}
