#include "core/database/tb_article/article_dao.h"

std::optional<StoredArticle> ArticleDao::queryStored(DbConnection &db, const QString &id) const
{
    // The table's columns but the text (the last column), of which only the type is read:
    // SQLite answers typeof() from the row's header without reading the value.
    DbStatement statement = db.prepare(
        "SELECT id, sync, createTime, updateTime, name, type, brief, bookId, volumeId, seq, "
        "wordsNumText, wordsNumAll, '', typeof(text), rowid FROM tb_article WHERE id = ? "
        "AND " QV_LIVE);
    statement.bind(1, id);
    if (!statement.step())
        return std::nullopt;
    StoredArticle stored{RecordIo::fromRow<Article>(statement), statement.int64(14), 0};
    const QByteArray type = statement.utf8(13);
    if (type == "text")
        stored.textBytes = db.valueBytes("tb_article", "text", stored.rowId);
    else if (type != "null")
        RecordIo::typeError("text", "a text");
    return stored;
}

QByteArray ArticleDao::queryTextUtf8(DbConnection &db, const StoredArticle &stored) const
{
    if (stored.textBytes == 0)
        return QByteArray("");
    DbStatement statement = db.prepare("SELECT text FROM tb_article WHERE rowid = ?");
    statement.bind(1, stored.rowId);
    return statement.step() ? statement.utf8(0) : QByteArray("");
}

QList<Article> ArticleDao::queryArticles(DbConnection &db, const QString &type,
                                         const QString &bookId, const QString &volumeId) const
{
    return queryList(db,
                     selectSql() + " WHERE bookId = ? AND type = ? AND volumeId = ? AND " QV_LIVE
                                   " ORDER BY seq ASC, createTime ASC",
                     bookId, type, volumeId);
}

namespace {
QList<SimpleArticle> readSimpleArticles(DbStatement &statement)
{
    QList<SimpleArticle> rows;
    while (statement.step())
        rows.append(RecordIo::fromRow<SimpleArticle>(statement));
    return rows;
}
} // namespace

QList<SimpleArticle> ArticleDao::querySimpleArticles(DbConnection &db, const QString &type,
                                                     const QString &bookId,
                                                     const QString &volumeId) const
{
    DbStatement statement = db.prepare(
        "SELECT id, name, type, bookId, volumeId, wordsNumAll, wordsNumText FROM tb_article "
        "WHERE bookId = ? AND type = ? AND volumeId = ? AND " QV_LIVE
        " ORDER BY seq ASC, createTime ASC");
    statement.bindAll(bookId, type, volumeId);
    return readSimpleArticles(statement);
}

QList<SimpleArticle> ArticleDao::querySimpleArticlesOfBook(DbConnection &db, const QString &type,
                                                           const QString &bookId) const
{
    DbStatement statement = db.prepare(
        "SELECT id, name, type, bookId, volumeId, wordsNumAll, wordsNumText FROM tb_article "
        "WHERE bookId = ? AND type = ? AND " QV_LIVE " ORDER BY seq ASC, createTime ASC");
    statement.bindAll(bookId, type);
    return readSimpleArticles(statement);
}

QList<Article> ArticleDao::queryArticlesNoOrder(DbConnection &db, const QString &bookId) const
{
    return queryList(db, selectSql() + " WHERE bookId = ? AND " QV_LIVE, bookId);
}

qint64 ArticleDao::queryCount(DbConnection &db, const QString &bookId, const QString &type) const
{
    return queryInt(db,
                    "SELECT COUNT(0) FROM tb_article WHERE bookId = ? AND type = ? AND " QV_LIVE,
                    bookId, type);
}

qint64 ArticleDao::queryCountOfVolume(DbConnection &db, const QString &bookId,
                                      const QString &volumeId) const
{
    return queryInt(db,
                    "SELECT COUNT(0) FROM tb_article WHERE bookId = ? AND type = 'chapter' AND "
                    "volumeId = ? AND " QV_LIVE,
                    bookId, volumeId);
}

qint64 ArticleDao::queryMaxSeq(DbConnection &db) const
{
    return queryInt(db, "SELECT MAX(seq) FROM tb_article");
}

qint64 ArticleDao::queryMinSeq(DbConnection &db) const
{
    return queryInt(db, "SELECT MIN(seq) FROM tb_article");
}

qint64 ArticleDao::queryWordsOfBookBySetting(DbConnection &db, const QString &bookId,
                                             bool onlyText) const
{
    return queryInt(db,
                    onlyText ? "SELECT SUM(wordsNumText) FROM tb_article WHERE bookId = ? AND "
                               "type = 'chapter' AND " QV_LIVE
                             : "SELECT SUM(wordsNumAll) FROM tb_article WHERE bookId = ? AND "
                               "type = 'chapter' AND " QV_LIVE,
                    bookId);
}

qint64 ArticleDao::queryWordsOfVolumeBySetting(DbConnection &db, const QString &bookId,
                                               const QString &volumeId, bool onlyText) const
{
    return queryInt(db,
                    onlyText ? "SELECT SUM(wordsNumText) FROM tb_article WHERE bookId = ? AND "
                               "type = 'chapter' AND volumeId = ? AND " QV_LIVE
                             : "SELECT SUM(wordsNumAll) FROM tb_article WHERE bookId = ? AND "
                               "type = 'chapter' AND volumeId = ? AND " QV_LIVE,
                    bookId, volumeId);
}

QList<Article> ArticleDao::searchKey(DbConnection &db, const std::optional<QString> &bookId,
                                     const QString &key, const QString &type) const
{
    const QString pattern = QStringLiteral("%") + key + QStringLiteral("%");
    if (bookId) {
        return queryList(db,
                         selectSql() +
                             " WHERE type = ? AND bookId = ? AND (name LIKE ? OR text LIKE ?) "
                             "AND " QV_LIVE
                             " ORDER BY bookId ASC, volumeId ASC, seq ASC, createTime ASC "
                             "LIMIT 200",
                         type, *bookId, pattern, pattern);
    }
    return queryList(db,
                     selectSql() + " WHERE type = ? AND (name LIKE ? OR text LIKE ?) AND " QV_LIVE
                                   " ORDER BY bookId ASC, volumeId ASC, seq ASC, createTime ASC "
                                   "LIMIT 200",
                     type, pattern, pattern);
}
