#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_article/article_helper.h"
#include "core/document/chapter_document.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// Every open chapter's document, by article id. A view (a tab, the phone page) opens the
// article's document and holds it while it shows it; the document outlives its views while it
// holds edits the store has not confirmed, so a tab opened again shows them and the exit waits
// for them. One document per article: every view of it shows the same text.
//
// Changes from elsewhere go into the open document, never under it: the catalog's rename and the
// whole-book replace edit it, and after a sync each open document takes the newer stored row with
// what was typed since carried into it (a document whose article the sync removed lets its views
// close and keeps its last text in the recycle bin).
class ChapterDocumentService final : public QObject
{
    Q_OBJECT
public:
    // The process-wide service; made on first use, which also installs its flush as the
    // chapter flush of the exit path and follows the syncs.
    static ChapterDocumentService &instance();

    // The article's document, made from row when none is open; view holds it until it calls
    // release or is destroyed.
    ChapterDocument *open(const Article &row, const QObject *view);
    void release(const QString &articleId, const QObject *view);
    // The open document of the article, or nullptr.
    ChapterDocument *find(const QString &articleId) const;
    QList<ChapterDocument *> documents() const;

    // An edit from elsewhere of an article that may be open (the catalog's rename): into its
    // document when there is one, which saves it; else straight to the store. False when the
    // article is gone or the save failed (the failure is shown, the document keeps the edit).
    QCoro::Task<bool> rename(QString articleId, QString name);

    // Completes once every document's edits have reached the store, or have failed: true when
    // every document is clean. A failed document waits for its retry.
    QCoro::Task<bool> flush();
    QCoro::Task<bool> flush(QString articleId);
    // Saves waiting or in flight.
    int pendingCount(const QString &articleId) const;
    int pendingCount() const;
    // The documents whose last save failed.
    QList<ChapterDocument *> failedDocuments() const;
    // What the writer is shown while a save fails: "保存失败：" and the cause; "" otherwise.
    Observable<QString> &failureNotice() { return m_failureNotice; }

    // The exit's chapter flush: every edit stored, or, when saves keep failing, what the writer
    // chose (try again, keep the texts in a file, quit all the same). False: the writer stays.
    QCoro::Task<bool> flushBeforeExit();
    enum class UnsavedChoice { retry, keepInFile, quit, stay };
    using UnsavedPrompt =
        std::function<QCoro::Task<UnsavedChoice>(QString reason, QList<ChapterDocument *> unsaved)>;
    // The writer's dialog: a hook the composition root installs. Without one (a test of the
    // documents alone) the exit goes on after the flush.
    void setUnsavedPrompt(UnsavedPrompt prompt);

    // After a sync: every open document that is not saving reads its row again and takes a
    // newer one; a removed article's views close. keptIds: the articles the sync kept in the
    // recycle bin itself. Answers the names of the removed articles whose texts were kept.
    QCoro::Task<QStringList> revisit(QStringList keptIds);
    // Signing out empties the library: the documents go without a save.
    void clear();

    // How one save reaches the store. The default calls the article store; tests slow it down
    // or make it fail.
    using StoreStep = std::function<QCoro::Task<ArticleHelper::DocumentAnswer>(
        QString articleId, ArticleHelper::DocumentSave save)>;
    void setStoreStep(StoreStep step);
    static QCoro::Task<ArticleHelper::DocumentAnswer>
    defaultStoreStep(QString articleId, ArticleHelper::DocumentSave save);
    QCoro::Task<ArticleHelper::DocumentAnswer> store(QString articleId,
                                                     ArticleHelper::DocumentSave save);

Q_SIGNALS:
    // The article of an open document is gone from the store; row is the last one it knew.
    void removed(const QString &articleId, const Article &row);
    // A removed article's last text went into the recycle bin (once per sync, all names).
    void keptInRecycle(const QStringList &names);
    // Some document's state changed.
    void changed();

private:
    ChapterDocumentService();
    struct Entry
    {
        ChapterDocument *document = nullptr;
        QList<const QObject *> views;
    };
    void onDocumentState(const QString &articleId);
    void dropIfUnused(const QString &articleId);
    void updateFailureNotice();
    QCoro::Task<> keepRemovedText(Article row, QString text);
    bool settled(const ChapterDocument *document) const;

    QHash<QString, Entry> m_entries;
    StoreStep m_storeStep;
    Observable<QString> m_failureNotice{QString()};
};
