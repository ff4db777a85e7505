#include "core/database/backup_import_store.h"

#include "core/database/app_db.h"
#include "core/database/shelf_helper.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_volume/volume_dao.h"
#include "core/utils/qv_backup_parser.h"

#include <QDebug>

namespace {

// Runs one insert; a store error becomes the import's own reason (the store's text is logged).
template <typename F> void storeOrFail(const QString &reason, F &&insert)
{
    try {
        insert();
    } catch (const DbError &error) {
        qWarning().noquote() << "backup import:" << reason << error.message();
        throw QvImportException(reason);
    }
}

} // namespace

Book BackupImportStore::insertBook(DbConnection &db, const QvBackupBook &book, qint64 now)
{
    return db.transaction([&] {
        Book row;
        row.markNew(now);
        row.name = book.title;
        row.author = book.author;
        row.flag = book.tags;
        row.cover = QString(QLatin1String(""));
        row.brief = QString(QLatin1String(""));
        row.groupId = QString(QLatin1String(""));
        storeOrFail(kBookFailed, [&] {
            row.seq = ShelfHelper::queryMaxSeq(db) + 1;
            AppDb::bookDao().insert(db, row);
        });

        QStringList volumeIds;
        qint64 volumeSeq = 0;
        storeOrFail(kChapterFailed, [&] { volumeSeq = AppDb::volumeDao().queryMaxSeq(db); });
        for (const QString &name : book.volumes) {
            Volume volume;
            volume.markNew(now);
            volume.name = name;
            volume.bookId = row.id;
            volume.seq = ++volumeSeq;
            storeOrFail(kChapterFailed, [&] { AppDb::volumeDao().insert(db, volume); });
            volumeIds.append(volume.id);
        }

        const ArticleDao &articles = AppDb::articleDao();
        qint64 articleSeq = 0;
        storeOrFail(kChapterFailed, [&] { articleSeq = articles.queryMaxSeq(db); });
        auto insertEntry = [&](const QvBackupBook::Entry &entry, const QString &type,
                               const QString &reason) {
            Article article;
            article.markNew(now);
            article.name = entry.name;
            article.type = type;
            article.brief = QString(QLatin1String(""));
            article.bookId = row.id;
            article.volumeId =
                entry.volume >= 0 ? volumeIds.value(entry.volume) : QString(QLatin1String(""));
            article.text = entry.text;
            article.seq = ++articleSeq;
            article.wordsNumText = entry.wordsNumText;
            article.wordsNumAll = entry.wordsNumAll;
            storeOrFail(reason, [&] { articles.insert(db, article); });
        };
        for (const QvBackupBook::Entry &chapter : book.chapters)
            insertEntry(chapter, ArticleHelper::chapterType(), kChapterFailed);
        for (const QvBackupBook::Entry &note : book.notes)
            insertEntry(note, ArticleHelper::relateType(), kNoteFailed);
        return row;
    });
}
