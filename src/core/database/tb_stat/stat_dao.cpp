#include "core/database/tb_stat/stat_dao.h"

QList<Stat> StatDao::queryByDate(DbConnection &db, qint64 day) const
{
    return BaseDao::queryList(db, selectSql() + " WHERE date = ? AND " QV_LIVE, day);
}

QList<Stat> StatDao::queryList(DbConnection &db, qint64 from, qint64 to) const
{
    return BaseDao::queryList(
        db, selectSql() + " WHERE date >= ? AND date <= ? AND " QV_LIVE " ORDER BY date ASC", from,
        to);
}

std::optional<Stat> StatDao::queryLastDateNewlyStat(DbConnection &db, qint64 day) const
{
    return queryOne(db,
                    selectSql() + " WHERE date <= ? AND " QV_LIVE
                                  " ORDER BY date DESC, updateTime DESC LIMIT 1",
                    day);
}

WordTotalBean StatDao::queryWordCount(DbConnection &db) const
{
    DbStatement statement = db.prepare("SELECT IFNULL(SUM(wordsNumAll), 0), "
                                       "IFNULL(SUM(wordsNumText), 0) FROM tb_article WHERE "
                                       "type = 'chapter' AND " QV_LIVE);
    WordTotalBean total;
    if (statement.step()) {
        total.wordAll = readIntColumn(statement, 0);
        total.wordText = readIntColumn(statement, 1);
    }
    return total;
}

qint64 StatDao::queryChapterCount(DbConnection &db) const
{
    return queryInt(db, "SELECT COUNT(0) FROM tb_article WHERE type = 'chapter' AND " QV_LIVE);
}

qint64 StatDao::queryBookCount(DbConnection &db) const
{
    return queryInt(db, "SELECT COUNT(0) FROM tb_book WHERE " QV_LIVE);
}
