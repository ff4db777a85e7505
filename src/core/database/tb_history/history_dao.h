#pragma once

#include "core/database/base/base_dao.h"
#include "core/database/tb_history/history.h"

class HistoryDao final : public BaseDao<History>
{
public:
    static constexpr int kKeep = 50;

    HistoryDao()
        : BaseDao<History>("tb_history")
    {}

    // The article's snapshots, newest first.
    QList<History> queryList(DbConnection &db, const QString &articleId) const;
    // The same without the texts (each text reads as ""), for lists that load one text at a
    // time.
    QList<History> queryBriefList(DbConnection &db, const QString &articleId) const;
    // The text of one snapshot; none when it is missing or deleted.
    std::optional<QString> queryText(DbConnection &db, const QString &historyId) const;
    // The ids of the article's snapshots, without reading their texts.
    QStringList queryIds(DbConnection &db, const QString &articleId) const;
    std::optional<History> queryFirst(DbConnection &db, const QString &articleId) const;
    std::optional<qint64> queryLastCreateTime(DbConnection &db, const QString &articleId) const;
    // The newest snapshot's text as stored (UTF-8), for comparing without decoding.
    std::optional<QByteArray> queryFirstTextUtf8(DbConnection &db, const QString &articleId) const;
    // Removes the article's snapshots that are not among its 50 newest by createTime.
    void deleteOverLimit(DbConnection &db, const QString &articleId) const;
};
