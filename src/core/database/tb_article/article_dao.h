#pragma once

#include "core/database/base/base_dao.h"
#include "core/database/tb_article/article.h"

// The stored article without its text, for the save path: the old text of a long chapter is
// megabytes that an ordinary save never looks at (it is read, as the stored UTF-8 bytes, only
// for a snapshot, for a new text of the same size, or for a refused save's answer).
struct StoredArticle
{
    Article article; // text left empty
    qint64 rowId = 0;
    qint64 textBytes = 0; // the stored text's size in UTF-8 bytes
};

class ArticleDao final : public BaseDao<Article>
{
public:
    ArticleDao()
        : BaseDao<Article>("tb_article")
    {}

    // None when the article is missing or a tombstone: a save never writes into either.
    std::optional<StoredArticle> queryStored(DbConnection &db, const QString &id) const;
    // The stored text of that row as its UTF-8 bytes ("" for a missing text).
    QByteArray queryTextUtf8(DbConnection &db, const StoredArticle &stored) const;
    // The book's articles of one type and volume ("" = no volume), by seq then createTime.
    QList<Article> queryArticles(DbConnection &db, const QString &type, const QString &bookId,
                                 const QString &volumeId) const;
    // The same rows without text, read from the covering index alone.
    QList<SimpleArticle> querySimpleArticles(DbConnection &db, const QString &type,
                                             const QString &bookId, const QString &volumeId) const;
    QList<Article> queryArticlesNoOrder(DbConnection &db, const QString &bookId) const;
    // The book's articles of one type in every volume, without text, by seq then createTime:
    // the catalog's one read, split by volume afterwards.
    QList<SimpleArticle> querySimpleArticlesOfBook(DbConnection &db, const QString &type,
                                                   const QString &bookId) const;
    qint64 queryCount(DbConnection &db, const QString &bookId, const QString &type) const;
    qint64 queryCountOfVolume(DbConnection &db, const QString &bookId,
                              const QString &volumeId) const;
    // Over the whole table, tombstones included; 0 when empty.
    qint64 queryMaxSeq(DbConnection &db) const;
    qint64 queryMinSeq(DbConnection &db) const;
    // Sum over the book's chapters of wordsNumText (onlyText) or wordsNumAll.
    qint64 queryWordsOfBookBySetting(DbConnection &db, const QString &bookId, bool onlyText) const;
    qint64 queryWordsOfVolumeBySetting(DbConnection &db, const QString &bookId,
                                       const QString &volumeId, bool onlyText) const;
    // At most 200 articles of the type (of the book when bookId is set) whose name or text
    // matches the LIKE pattern "%key%".
    QList<Article> searchKey(DbConnection &db, const std::optional<QString> &bookId,
                             const QString &key, const QString &type) const;
};
