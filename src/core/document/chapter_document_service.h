#pragma once

#include "core/database/tb_article/article.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

// The one writer of chapter text. Every open article's saves go through one queue per article
// that outlives tabs and windows: first in, first out, never merged (each save's typed words
// are judged on their own against the day's statistics rule), one save of an article in flight
// at a time, so the text of the latest change is the one stored last. A tab is a view: it
// hands a save over and hears of the stored row only when that save was the article's latest,
// so an older re-read row never replaces a newer one.
//
// Changes that come from elsewhere (sync, whole-book replace, recovery) go into the open
// document through its view, never under it; with no view open they are saved directly.
class ChapterDocumentService final : public QObject
{
    Q_OBJECT
public:
    enum class SaveKind { Text, Title };

    // The process-wide service; made on first use, which also installs its flush as the
    // chapter flush of the exit path.
    static ChapterDocumentService &instance();

    // Queues a save; returns at once. The text is shared, not copied.
    void save(const QString &articleId, SaveKind kind, const QString &value);
    void saveText(const QString &articleId, const QString &text) { save(articleId, SaveKind::Text, text); }
    void saveTitle(const QString &articleId, const QString &name) { save(articleId, SaveKind::Title, name); }

    // Completes once every save queued before or while it waits has reached the store.
    QCoro::Task<> flush();
    // Saves of the article waiting or in flight.
    int pendingCount(const QString &articleId) const;
    int pendingCount() const;
    // The value of the newest queued save of that kind, while one waits or runs.
    std::optional<QString> latestQueued(const QString &articleId, SaveKind kind) const;

    // The open view of an article: receives changes from elsewhere and sets them into its
    // controllers, so they take the view's own change road (saved, undoable). One per article;
    // the view removes itself when it closes (the context's destruction removes it too).
    struct External
    {
        std::optional<QString> name;
        std::optional<QString> text;
    };
    using ExternalSink = std::function<void(const External &change)>;
    void attachView(const QString &articleId, QObject *context, ExternalSink sink);
    void detachView(const QString &articleId, const QObject *context);
    bool hasView(const QString &articleId) const;
    // A change from elsewhere: into the open view when there is one, else queued as saves.
    void applyExternal(const QString &articleId, const External &change);

    // How one save reaches the store: writes and answers the re-read row (none when the
    // article is gone). The default calls the article helper; tests slow it down.
    using StoreStep = std::function<QCoro::Task<std::optional<Article>>(
        QString articleId, SaveKind kind, QString value)>;
    void setStoreStep(StoreStep step);
    static QCoro::Task<std::optional<Article>> defaultStoreStep(QString articleId, SaveKind kind,
                                                                QString value);

Q_SIGNALS:
    // A save of the article reached the store and no later save of it is queued: row is the
    // row re-read after it. Not emitted when the article was gone.
    void saved(const QString &articleId, ChapterDocumentService::SaveKind kind,
               const Article &row);
    // Every queue ran empty.
    void drained();

private:
    ChapterDocumentService();
    struct Job
    {
        SaveKind kind;
        QString value;
    };
    struct Queue
    {
        std::deque<Job> jobs;
        bool running = false;
    };
    QCoro::Task<> drain(QString articleId);

    QHash<QString, Queue> m_queues;
    struct View
    {
        const QObject *context = nullptr;
        ExternalSink sink;
        QMetaObject::Connection destroyed;
    };
    QHash<QString, View> m_views;
    StoreStep m_storeStep;
};
