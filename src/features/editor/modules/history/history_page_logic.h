#pragma once

#include "core/database/tb_history/history.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

// The versions of one article: the snapshots the store keeps, newest first, read once without
// their texts when the list is made; one text is read when the writer opens that version.
class EditorWorkspace;

class HistoryPageLogic final : public QObject
{
    Q_OBJECT
public:
    // Finds the open book's tabs, starts with an empty list and loads it at once.
    explicit HistoryPageLogic(QString articleId, QObject *parent = nullptr);

    const QString &articleId() const { return m_articleId; }
    Observable<QList<History>> histories;

    QCoro::Task<> loadData();
    // The text of a listed version; none when the store no longer has it.
    QCoro::Task<std::optional<QString>> loadText(History history);

    // The number shown for item index (0 = newest) of a list of count: counted from the oldest.
    static int versionNumber(int index, int count) { return count - index; }

    // Puts a version back into the current tab when it still shows this article: as a change of
    // its body (saved, one undo step), then "恢复成功". True when it was put back.
    bool recovery(const QString &text);

private:
    // The book's editor workspace, held weakly: the list may outlive it.
    QPointer<EditorWorkspace> m_workspace;
    QString m_articleId;
};
