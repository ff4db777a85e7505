#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_history/history.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <functional>

class DbConnection;

// Edit-history snapshots: earlier versions of an article's text, at most one every
// 180,000 ms and the 50 newest per article. Snapshots stay on this device.
class HistoryHelper final
{
public:
    HistoryHelper() = delete;

    static constexpr qint64 kMinIntervalMs = 180'000;

    // Store side. May add a snapshot of the article's stored text (before a change):
    // skipped when not forced and the newest snapshot is younger than 180,000 ms, when the
    // newest snapshot holds the same text, or when the text is only ideographic spaces.
    // True when a snapshot was added.
    static bool checkAndInsert(DbConnection &db, bool force, const Article &article, qint64 now);
    // The same over the stored UTF-8 text, for the save path: storedText is called only when
    // a snapshot is due, so a save within the interval never reads the old text.
    static bool checkAndInsert(DbConnection &db, bool force, const QString &articleId,
                               const std::function<QByteArray()> &storedText, qint64 wordsNumText,
                               qint64 wordsNumAll, qint64 now);
    // Deletes every snapshot of the article (they are always removed outright).
    static void deleteAllOf(DbConnection &db, const QString &articleId, qint64 now);

    static QCoro::Task<> checkAndInsert(bool force, Article article);
    // The article's snapshots, newest first.
    static QCoro::Task<QList<History>> queryList(QString articleId);
    // The same without the texts, newest first; queryText reads one when it is opened.
    static QCoro::Task<QList<History>> queryBriefList(QString articleId);
    // One snapshot's text; none when it is gone.
    static QCoro::Task<std::optional<QString>> queryText(QString historyId);
    static QCoro::Task<> remove(History history);
};
