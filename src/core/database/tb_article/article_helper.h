#pragma once

#include "core/database/base/write_result.h"
#include "core/database/tb_article/article.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class DbConnection;
struct StoredArticle;

// Chapters and related notes: create, read, rename, save, order, move and delete, with the
// pending-change markers, the library events, edit history and daily statistics. Every
// operation that reads and then writes is one store job; the UI side then fires the events
// and raises the sync-needed flag.
class ArticleHelper final
{
public:
    ArticleHelper() = delete;

    static QString chapterType() { return QStringLiteral("chapter"); }
    static QString relateType() { return QStringLiteral("relate"); }
    // The body of a new article: two ideographic spaces.
    static QString newArticleText() { return QStringLiteral("\u3000\u3000"); }

    // ---- Store side (inside a store job) ----

    // The change of the counts one committed edit made (words only, words and symbols).
    struct CountStep
    {
        qint64 text = 0;
        qint64 all = 0;
    };
    // What a text save needs from the UI thread: this device's id, the article's running
    // input of the day as the key-value store holds it and, for a save that stands for several
    // edits, each edit's change of the counts: the day's rule judges every edit on its own, as
    // if each had been a save of its own. Without steps the whole change is one step.
    struct SaveInput
    {
        QString deviceId;
        QString runningKey;
        qint64 runningStored = 0;
        std::optional<QList<CountStep>> steps;
    };
    struct TextSave
    {
        // The row as stored after the write; none when nothing was written.
        std::optional<Article> written;
        // The row as stored when the text was the same already: nothing was written.
        std::optional<Article> unchanged;
        // The article is missing or a tombstone: nothing was written or counted.
        bool gone = false;
        // The article's new running input of the day, when the statistics took the change.
        std::optional<qint64> runningInput;
        QString runningKey;
        // The day's input this save counted (0 unless runningInput took it).
        qint64 statText = 0;
        qint64 statAll = 0;
    };
    // Whether a text save writes today's statistics row itself; a bulk replace adds up the
    // counted inputs and writes the row once.
    enum class StatRow { Record, Defer };
    // Re-reads the article, may snapshot the stored text, counts the new text, writes it with
    // the change rule and, for a chapter, adds the day's input to this device's statistics.
    // Runs inside the caller's transaction; see commitTextSave.
    static TextSave updateText(DbConnection &db, const QString &id, const QString &text,
                               const SaveInput &input, qint64 now,
                               StatRow statRow = StatRow::Record);
    // The same on the row the caller has just read.
    static TextSave updateText(DbConnection &db, const StoredArticle &stored, const QString &text,
                               const SaveInput &input, qint64 now,
                               StatRow statRow = StatRow::Record);
    // The whole text save: updateText in one transaction, then commitTextSave.
    static TextSave saveText(DbConnection &db, const QString &id, const QString &text,
                             const SaveInput &input, qint64 now);
    // After the save's transaction committed: the day's running input it computed becomes the
    // base of the next save.
    static void commitTextSave(const TextSave &save);

    struct Change
    {
        std::optional<Article> stored; // the row after the operation; none when gone
        bool written = false;
        WriteResult result() const
        {
            return !stored ? WriteResult::Gone
                           : (written ? WriteResult::Written : WriteResult::Unchanged);
        }
    };
    // Applies mutate to the stored row and writes it with the change rule (marker decided
    // from the stored row, the next updateTime), unless nothing differs. A missing row or a
    // tombstone is gone: nothing is written.
    template <typename F>
    static Change change(DbConnection &db, const QString &id, F &&mutate, qint64 now);
    // The generic change with a caller's copy: every field of the copy, except that a copy
    // older than the stored row (a smaller updateTime) never replaces the stored text.
    static Change update(DbConnection &db, const Article &article, qint64 now);
    static std::optional<Article> insert(DbConnection &db, const QString &type, const QString &name,
                                         const QString &bookId, const QString &volumeId,
                                         qint64 now);
    // Deletes the article's snapshots, deletes the article (outright when never synced, else
    // a tombstone), puts its copy in the recycle bin and refreshes today's statistics row.
    static void remove(DbConnection &db, const Article &article, const QString &deviceId,
                       qint64 now);
    // The same without the statistics refresh, for cascades that refresh once at their end.
    // stored must be the row as read inside the current transaction: the bin copies it.
    static void moveToRecycleBin(DbConnection &db, const Article &stored, const QString &bookName,
                                 qint64 now);
    // The name the bin records for an article of that book: "" when the book is gone.
    static QString bookNameOf(DbConnection &db, const QString &bookId);

    // A save of an open chapter's document: the values it changes, made on the stored row
    // whose change time is baseUpdateTime. The store writes only on that row: a row changed
    // since (a sync, a whole-book replace) is answered, not overwritten.
    struct DocumentSave
    {
        qint64 baseUpdateTime = 0;
        std::optional<QString> name;
        std::optional<QString> text;
        // The edits' count steps, as for a text save (see SaveInput).
        std::optional<QList<CountStep>> steps;
    };
    struct DocumentAnswer
    {
        enum class Outcome { Saved, Refused, Gone };
        Outcome outcome = Outcome::Gone;
        // Saved: the row after the save (its text is the saved one; left empty when the save
        // held no text). Refused: the stored row, with its text, that the save was not made on.
        std::optional<Article> row;
    };
    // Runs its writes in one transaction; textSave takes the text part's outcome, for
    // commitTextSave once that transaction has committed.
    static DocumentAnswer saveDocument(DbConnection &db, const QString &id,
                                       const DocumentSave &save, const SaveInput &input, qint64 now,
                                       TextSave *textSave);

    // ---- UI side ----

    // The article as its screens see it: none when missing or a tombstone.
    static QCoro::Task<std::optional<Article>> queryById(QString id);
    static QCoro::Task<QList<Article>> queryArticles(QString type, QString bookId,
                                                     QString volumeId);
    static QCoro::Task<QList<SimpleArticle>> querySimpleArticles(QString type, QString bookId,
                                                                 QString volumeId);

    // The stored article, or none when it was not found after the insert.
    static QCoro::Task<std::optional<Article>> insert(QString type, QString name, QString bookId,
                                                      QString volumeId, bool fireEvent);
    // Returns the row as stored afterwards (none when the article is gone).
    static QCoro::Task<std::optional<Article>> update(Article article, bool fireEvent);
    static QCoro::Task<WriteResult> updateTitle(QString id, QString name);
    static QCoro::Task<WriteResult> updateText(QString id, QString text);
    // The store road of an open chapter's document: see DocumentSave. Fires the article event
    // and raises the sync-needed flag when it wrote.
    static QCoro::Task<DocumentAnswer> saveDocument(QString id, DocumentSave save);
    // Returns the article after the move; none when it is gone.
    static QCoro::Task<std::optional<Article>> moveToVolume(Article article, QString volumeId,
                                                            bool isFirst = false);
    // Gone when any listed article is gone (the others are placed all the same).
    static QCoro::Task<WriteResult> sort(QList<Article> articles);
    static QCoro::Task<> remove(Article article, bool fireEvent);
    struct BookReplace
    {
        int names = 0; // articles whose name changed
        int texts = 0; // articles whose text changed
    };
    // Replaces every occurrence of from by to (literal, case-sensitive, left to right, no
    // overlaps) in the names and texts of the book's live articles, with snapshots, counts and
    // statistics as a text save has them, in one transaction: either every article is
    // replaced or none. Fires one EventArticleReplace for the whole book (when anything
    // changed), not one event per article. Book and volume names stay. An empty from does
    // nothing. The skipped articles are left as they are (their open documents replace
    // their own texts).
    static QCoro::Task<BookReplace> replaceWithBook(QString bookId, QString from, QString to,
                                                    QSet<QString> skipped = {});
    // The book's word count by the counting setting: a SUM over the chapters' stored counts,
    // never loading a text.
    static QCoro::Task<qint64> queryBookWords(QString bookId, bool onlyText);
    static QCoro::Task<QList<ArticleSearchResult>> searchKey(std::optional<QString> bookId,
                                                             QString key, QString type);

    static QString getTypeStr(const QString &type);
    static QString queryArticleInfo(const Article &article);
    // The snippet of a search hit: see searchKey.
    static QString snippetOf(const QString &text, const QString &key);

private:
    static SaveInput saveInputFor(const QString &id);
    // The day's inputs of one save: its steps judged one by one against the rise and drop
    // limits and the running input, which never goes below 0.
    static void countInput(TextSave &result, qint64 base, const QList<CountStep> &steps);
    static void finishTextSave(const TextSave &save, bool fireEvent);
};

#include "core/database/app_db.h"
#include "core/database/tb_article/article_dao.h"

template <typename F>
ArticleHelper::Change ArticleHelper::change(DbConnection &db, const QString &id, F &&mutate,
                                            qint64 now)
{
    const ArticleDao &dao = AppDb::articleDao();
    std::optional<Article> stored = dao.queryLive(db, id);
    if (!stored)
        return {};
    Article next = *stored;
    mutate(next);
    next.id = stored->id;
    if (next.sameContent(*stored))
        return {stored, false};
    if (!dao.change(db, next, now))
        return {};
    return {next, true};
}
