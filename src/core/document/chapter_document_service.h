#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_article/article_helper.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

// The one writer of chapter text. Every open article's saves go through one queue per article
// that outlives tabs and windows, first in, first out, one save of an article in flight at a
// time, so the text of the latest change is the one stored last. A tab is a view: it hands a
// save over and hears of the stored row only when that save was the article's latest, so an
// older row never replaces a newer one.
//
// A view's saves hold no text while they wait: the text is taken from the view when the save
// starts, so a keystroke never copies a long chapter, and the edits that arrive while an
// earlier save runs wait as one save that stores the newest text. Their typed words are not
// merged: each edit brings its change of the counts, and the store judges every one of them
// against the day's statistics rule as if it had been a save of its own. Saves handed over
// with a value (no view) wait with it and are never merged.
//
// Changes that come from elsewhere (sync, whole-book replace, recovery) go into the open
// document through its view, never under it; with no view open they are saved directly.
class ChapterDocumentService final : public QObject
{
    Q_OBJECT
public:
    enum class SaveKind { Text, Title };
    using CountStep = ArticleHelper::CountStep;

    // The process-wide service; made on first use, which also installs its flush as the
    // chapter flush of the exit path.
    static ChapterDocumentService &instance();

    // Queues a save of this value; returns at once. The text is shared, not copied.
    void save(const QString &articleId, SaveKind kind, const QString &value);
    void saveText(const QString &articleId, const QString &text) { save(articleId, SaveKind::Text, text); }
    void saveTitle(const QString &articleId, const QString &name) { save(articleId, SaveKind::Title, name); }
    // Queues a save of the article's attached view: its value is read from the view's source
    // when the save starts (or when the view detaches first). step is the edit's change of the
    // counts (text saves).
    void saveFromView(const QString &articleId, SaveKind kind, CountStep step = {});

    // Completes once every save queued before or while it waits has reached the store.
    QCoro::Task<> flush();
    // Saves of the article waiting or in flight.
    int pendingCount(const QString &articleId) const;
    int pendingCount() const;
    // The value of the newest queued save of that kind, while one waits or runs.
    std::optional<QString> latestQueued(const QString &articleId, SaveKind kind) const;

    // The open view of an article: receives changes from elsewhere and sets them into its
    // controllers, so they take the view's own change road (saved, undoable), and gives its
    // current title or text when a save of it starts. One per article; the view detaches
    // itself before its source goes away: detaching reads the values its waiting saves need.
    struct External
    {
        std::optional<QString> name;
        std::optional<QString> text;
    };
    using ExternalSink = std::function<void(const External &change)>;
    using ValueSource = std::function<QString(SaveKind kind)>;
    void attachView(const QString &articleId, QObject *context, ExternalSink sink,
                    ValueSource source = {});
    void detachView(const QString &articleId, const QObject *context);
    bool hasView(const QString &articleId) const;
    // Whether context is the article's attached view.
    bool isView(const QString &articleId, const QObject *context) const;
    // A change from elsewhere: into the open view when there is one, else queued as saves.
    void applyExternal(const QString &articleId, const External &change);

    // One save as it reaches the store. steps: the count steps of the edits it stands for
    // (none for a value save: its whole change is one step).
    struct Save
    {
        SaveKind kind = SaveKind::Text;
        QString value;
        std::optional<QList<CountStep>> steps;
    };
    // How one save reaches the store: writes and answers the row after it (none when the
    // article is gone). The default calls the article helper; tests slow it down.
    using StoreStep = std::function<QCoro::Task<std::optional<Article>>(QString articleId, Save save)>;
    void setStoreStep(StoreStep step);
    static QCoro::Task<std::optional<Article>> defaultStoreStep(QString articleId, Save save);

Q_SIGNALS:
    // A save of the article reached the store and no later save of it is queued: row is the
    // row after it. Not emitted when the article was gone.
    void saved(const QString &articleId, ChapterDocumentService::SaveKind kind,
               const Article &row);
    // Every queue ran empty.
    void drained();

private:
    ChapterDocumentService();
    struct Job
    {
        SaveKind kind;
        // The value, or none while it is to be read from the view.
        std::optional<QString> value;
        std::optional<QList<CountStep>> steps;
    };
    struct Queue
    {
        std::deque<Job> waiting;
        bool running = false;
        // The save in flight (a reopened view shows its value while it runs); a view's save
        // holds its value only once the view has detached.
        std::optional<Job> inFlight;
    };
    QCoro::Task<> drain(QString articleId);
    // Reads the values of the article's waiting view saves and of its view save in flight from
    // its view now.
    void resolveWaiting(const QString &articleId);
    std::optional<QString> valueOf(const QString &articleId, const Job &job) const;

    QHash<QString, Queue> m_queues;
    struct View
    {
        const QObject *context = nullptr;
        ExternalSink sink;
        ValueSource source;
        QMetaObject::Connection destroyed;
    };
    QHash<QString, View> m_views;
    StoreStep m_storeStep;
};
