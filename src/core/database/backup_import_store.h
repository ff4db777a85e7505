#pragma once

#include "core/database/tb_book/book.h"

class DbConnection;
struct QvBackupBook;

// Store side of the backup import: the whole book in one transaction, so that a failure at
// any row leaves the library as it was.
class BackupImportStore final
{
public:
    BackupImportStore() = delete;

    static inline const QString kBookFailed = QStringLiteral("作品创建失败");
    static inline const QString kChapterFailed = QStringLiteral("章节创建失败");
    static inline const QString kNoteFailed = QStringLiteral("作品相关创建失败");

    // Stores the book (no cover, no default notes, top level, last on the shelf), its volumes,
    // chapters and notes in file order, each text with the counts the entry carries. Imported
    // text is not typed text: nothing reaches the daily statistics and no snapshot is taken.
    // Every row is new with the marker "add". Throws QvImportException naming the row kind
    // that could not be stored; the transaction is then rolled back.
    static Book insertBook(DbConnection &db, const QvBackupBook &book, qint64 now);
};
