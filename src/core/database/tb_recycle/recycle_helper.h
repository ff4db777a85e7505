#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_book/book.h"
#include "core/database/tb_recycle/recycle.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class DbConnection;

// The recycle bin: copies of deleted articles, kept for 30 days counted back from today's
// local midnight, recovered into a book or deleted for good. No operation fires an event.
class RecycleHelper final
{
public:
    RecycleHelper() = delete;

    static constexpr qint64 kKeepMs = 2'592'000'000; // 30 days
    static constexpr qint64 kDayMs = 86'400'000;

    // Store side: a new entry copied from the article (name, text, type, counts) with the
    // book's name; inserted with marker "add" and createTime = updateTime = now.
    static void insert(DbConnection &db, const Article &article, const QString &bookName,
                       qint64 now);
    // Store side of deleteList, in one transaction.
    static void deleteList(DbConnection &db, const QList<Recycle> &entries, qint64 now);

    static QCoro::Task<> insert(Article article, QString bookName);
    // Keeps the last text of an article that went away while it was open (its counts taken
    // from that text), under the name of its book as stored now.
    static QCoro::Task<> keep(Article article);
    // Entries deleted before this moment are expired: today's local midnight minus 30 days.
    static qint64 getDeadlineTime();
    // The kept entries, newest deletion first.
    static QCoro::Task<QList<Recycle>> queryAll();
    // Whole days left: 30 for an entry deleted today, 0 on the last day it is kept.
    static qint64 getSurplusDays(const Recycle &entry);
    // Deletes for good: outright while never synced ("add"), else a tombstone.
    static QCoro::Task<> remove(Recycle entry);
    static QCoro::Task<> deleteList(QList<Recycle> entries);
    // Every entry, expired ones included.
    static QCoro::Task<> clearAll();
    // The purge of the main window's start; raises the sync flag only when it removed any.
    static QCoro::Task<> deleteExpired();
    // Each entry becomes a new article of the type in the book (no volume, at the end of the
    // order) holding the entry's text, counted afresh; the entry then leaves the bin. An entry
    // whose article could not be stored stays. Answers how many entries were restored.
    static QCoro::Task<int> recovery(QList<Recycle> entries, Book book, QString type);
};
