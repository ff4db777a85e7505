#include "core/database/tb_history/history_dao.h"

QList<History> HistoryDao::queryList(DbConnection &db, const QString &articleId) const
{
    return BaseDao::queryList(
        db, selectSql() + " WHERE articleId = ? AND " QV_LIVE " ORDER BY createTime DESC",
        articleId);
}

QList<History> HistoryDao::queryBriefList(DbConnection &db, const QString &articleId) const
{
    // The record's columns in their order, with an empty text in place of the stored one.
    return BaseDao::queryList(db,
                              "SELECT id, sync, createTime, updateTime, articleId, wordsNumText, "
                              "wordsNumAll, '' FROM tb_history WHERE articleId = ? AND " QV_LIVE
                              " ORDER BY createTime DESC",
                              articleId);
}

std::optional<QString> HistoryDao::queryText(DbConnection &db, const QString &historyId) const
{
    DbStatement statement = db.prepare("SELECT text FROM tb_history WHERE id = ? AND " QV_LIVE);
    statement.bind(1, historyId);
    if (!statement.step())
        return std::nullopt;
    return statement.text(0);
}

QStringList HistoryDao::queryIds(DbConnection &db, const QString &articleId) const
{
    DbStatement statement =
        db.prepare("SELECT id FROM tb_history WHERE articleId = ? AND " QV_LIVE);
    statement.bind(1, articleId);
    QStringList ids;
    while (statement.step())
        ids.append(statement.text(0));
    return ids;
}

std::optional<History> HistoryDao::queryFirst(DbConnection &db, const QString &articleId) const
{
    return queryOne(
        db, selectSql() + " WHERE articleId = ? AND " QV_LIVE " ORDER BY createTime DESC LIMIT 1",
        articleId);
}

std::optional<qint64> HistoryDao::queryLastCreateTime(DbConnection &db,
                                                      const QString &articleId) const
{
    DbStatement statement = db.prepare("SELECT createTime FROM tb_history WHERE articleId = ? "
                                       "AND " QV_LIVE " ORDER BY createTime DESC LIMIT 1");
    statement.bind(1, articleId);
    if (!statement.step())
        return std::nullopt;
    return readIntColumn(statement, 0);
}

std::optional<QByteArray> HistoryDao::queryFirstTextUtf8(DbConnection &db,
                                                         const QString &articleId) const
{
    DbStatement statement =
        db.prepare("SELECT text FROM tb_history WHERE articleId = ? AND " QV_LIVE
                   " ORDER BY createTime DESC LIMIT 1");
    statement.bind(1, articleId);
    if (!statement.step())
        return std::nullopt;
    return statement.utf8(0);
}

void HistoryDao::deleteOverLimit(DbConnection &db, const QString &articleId) const
{
    DbStatement statement =
        db.prepare("DELETE FROM tb_history WHERE articleId = ? AND " QV_LIVE
                   " AND id NOT IN (SELECT id FROM tb_history WHERE articleId = ? AND " QV_LIVE
                   " ORDER BY createTime DESC LIMIT 50)");
    statement.bindAll(articleId, articleId);
    statement.exec();
}
