#include "core/database/tb_book/book_dao.h"

#include <QHash>
#include <algorithm>

namespace {

// Ids per grouped query: far below SQLite's limit on bound values, however large the shelf.
constexpr qsizetype kIdsPerQuery = 512;

// Lists are padded to a power of two with "" (no book has that id), so the statement cache
// holds ten shapes of each query instead of one per list length.
qsizetype slotsFor(qsizetype count)
{
    qsizetype slots = 1;
    while (slots < count)
        slots *= 2;
    return slots;
}

QByteArray placeholders(qsizetype count)
{
    QByteArray marks;
    marks.reserve(count * 2);
    for (qsizetype i = 0; i < count; ++i)
        marks.append(i == 0 ? "?" : ",?");
    return marks;
}

} // namespace

QList<Book> BookDao::queryAll(DbConnection &db) const
{
    return queryList(db, selectSql() + " WHERE " QV_LIVE " ORDER BY seq ASC, createTime ASC");
}

QList<Book> BookDao::queryListByGroupId(DbConnection &db, const QString &groupId,
                                        bool onlyText) const
{
    QList<Book> books = queryList(
        db, selectSql() + " WHERE groupId = ? AND " QV_LIVE " ORDER BY seq ASC, createTime ASC",
        groupId);
    fillCounts(db, books, onlyText);
    return books;
}

void BookDao::fillCounts(DbConnection &db, QList<Book> &books, bool onlyText) const
{
    QHash<QString, qsizetype> indexOf;
    for (qsizetype i = 0; i < books.size(); ++i)
        indexOf.insert(books[i].id, i);
    for (qsizetype from = 0; from < books.size(); from += kIdsPerQuery) {
        const qsizetype count = std::min(kIdsPerQuery, books.size() - from);
        const qsizetype slots = slotsFor(count);
        const QByteArray in = placeholders(slots);
        DbStatement volumes =
            db.prepare("SELECT bookId, COUNT(*) FROM tb_volume WHERE bookId IN (" + in +
                       ") AND " QV_LIVE " GROUP BY bookId");
        DbStatement chapters = db.prepare(
            "SELECT bookId, COUNT(*), IFNULL(SUM(wordsNumAll), 0), IFNULL(SUM(wordsNumText), 0) "
            "FROM tb_article WHERE bookId IN (" +
            in + ") AND type = 'chapter' AND " QV_LIVE " GROUP BY bookId");
        for (qsizetype i = 0; i < slots; ++i) {
            const QString id = i < count ? books[from + i].id : QString(QLatin1String(""));
            volumes.bind(int(i + 1), id);
            chapters.bind(int(i + 1), id);
        }
        while (volumes.step()) {
            const auto at = indexOf.constFind(volumes.text(0));
            if (at != indexOf.constEnd())
                books[at.value()].volumeCount = volumes.int64(1);
        }
        while (chapters.step()) {
            const auto at = indexOf.constFind(chapters.text(0));
            if (at == indexOf.constEnd())
                continue;
            Book &book = books[at.value()];
            book.chapterCount = chapters.int64(1);
            book.wordsNum = onlyText ? chapters.int64(3) : chapters.int64(2);
        }
    }
}

qint64 BookDao::queryMaxSeq(DbConnection &db) const
{
    return queryInt(db, "SELECT MAX(seq) FROM tb_book");
}

QList<Book> BookDao::searchKey(DbConnection &db, const QString &key) const
{
    const QString pattern = QStringLiteral("%") + key + QStringLiteral("%");
    return queryList(db,
                     selectSql() + " WHERE (name LIKE ? OR author LIKE ?) AND " QV_LIVE
                                   " ORDER BY seq ASC, createTime ASC LIMIT 200",
                     pattern, pattern);
}
